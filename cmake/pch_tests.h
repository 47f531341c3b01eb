// The shared precompiled headers, plus GoogleTest, for the test programs.
#pragma once
#include "pch.h"

#include <gtest/gtest.h>
