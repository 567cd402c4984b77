// A test that speaks another language sets it through this guard, so that the
// tests after it, in the same process, find Chinese as every run starts.
#pragma once

#include "game/language.h"

namespace vozi::test {

class SpeakingLanguage {
 public:
  explicit SpeakingLanguage(Language language) { setLanguage(language); }
  ~SpeakingLanguage() { setLanguage(Language::Chinese); }
  SpeakingLanguage(const SpeakingLanguage&) = delete;
  SpeakingLanguage& operator=(const SpeakingLanguage&) = delete;
};

}  // namespace vozi::test
