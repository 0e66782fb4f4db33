/*
 * Gives access to an XML document that starts out empty.
 */
#pragma once

#include <tovi/xml.h>

#include "win/com.h"

namespace tovi {

win::ComPtr<IToviXmlDocument> MakeXmlDocument();

}  // namespace tovi
