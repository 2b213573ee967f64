#pragma once
// Everything a form module needs of the component layer.

#include "toolkit/Application.h"
#include "toolkit/Canvas.h"
#include "toolkit/Colors.h"
#include "toolkit/Controls.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Font.h"
#include "toolkit/Form.h"
#include "toolkit/Gauge.h"
#include "toolkit/Image.h"
#include "toolkit/Random.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StoredLayout.h"
#include "toolkit/Timer.h"
