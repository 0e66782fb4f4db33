#include "page/tiles/tile_title.h"

#include "win/strings.h"

namespace kitbay {

std::wstring FormatInstallingText(int percent) {
    return win::Format(L"已安装%d%%", percent);
}

}  // namespace kitbay
