/*
 * Declares the single call that builds the three animation folders.
 */
#pragma once
// Writes res/act/{torse,flower,book}/skeleton.{png,atlas,json}.
#include <string>

namespace uigen {
void writeSkeletons(const std::string& resDir);
}
