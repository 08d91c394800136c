#pragma once

#include "tests/support/TestApplication.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
