// All the element functions.
#pragma once

#include "toviui/element_factory.h"
#include "toviui/element_geometry.h"
#include "toviui/element_look.h"
#include "toviui/element_style.h"
#include "toviui/element_text.h"
#include "toviui/element_tree.h"
