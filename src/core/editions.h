// Which edition of the suite hosts the module, and whether it is recent enough for the new
// interface. All of it serves any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/settings.h"

namespace kitbay {

// A set of the flags below.
using ProductType = std::uint32_t;

inline constexpr ProductType kProductStandard = 0x1;
inline constexpr ProductType kProductManagedProtection = 0x2;
inline constexpr ProductType kProductEnterpriseManagement = 0x4;
inline constexpr ProductType kProductWithAntivirus = 0x8;
inline constexpr ProductType kProductProtectionOnly = 0x10;
inline constexpr ProductType kProductCloud = 0x20;
inline constexpr ProductType kProductExtensionHost = 0x40;
inline constexpr ProductType kProductMonitored = 0x80;
inline constexpr ProductType kProductShield = 0x100;
inline constexpr ProductType kProductSensor = 0x200;
inline constexpr ProductType kProductScanner = 0x400;
inline constexpr ProductType kProductAssetAgent = 0x800;
inline constexpr ProductType kProductAntivirus = 0x1000;
inline constexpr ProductType kProductZell = 0x2000;
inline constexpr ProductType kProductCloudExtension = 0x4000;

// Of the product in whose registered folder the program lies; 0 when it lies in none.
ProductType GetHostProductType(const std::wstring& program);
// Of the process's program, decided once.
ProductType GetHostProductTypeCached();

// Whether every file of the table is recent enough at this moment.
bool PassesGate(std::span<const settings::GateRow> rows);

// The three gates, each decided once. The first two are for the cloud edition only.
bool IsCompatHostStrict();
bool IsCompatHostNewUi();
bool IsZefaHost();

// False also while the suite's version library cannot be had.
bool IsLiteEdition();

}  // namespace kitbay
