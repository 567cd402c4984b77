/*
 * Holds the language chosen for the whole program and turns Chinese texts into it. translated
 * passes Chinese through untouched. Otherwise it looks the text up in a map built once from
 * englishCatalogue and falls back to the Chinese text. The template form of tr then fills {1}..{9}
 * in the result.
 */
#include "game/language.h"

#include <string_view>
#include <unordered_map>

namespace vozi {
namespace {

Language chosen = Language::Chinese;

const std::unordered_map<std::string_view, std::string_view>& englishByChinese() {
  // Allocated once and never destroyed, so it stays usable for the rest of the program; its views
  // point into the catalogue's strings. emplace keeps the first entry of a repeated Chinese text.
  static const auto* const table = [] {
    auto* byChinese = new std::unordered_map<std::string_view, std::string_view>;
    for (const CatalogueEntry& entry : englishCatalogue())
      byChinese->emplace(entry.chinese, entry.english);
    return byChinese;
  }();
  return *table;
}

std::string_view translated(std::string_view chinese) {
  if (chosen == Language::Chinese) return chinese;
  const auto& table = englishByChinese();
  const auto found = table.find(chinese);
  return found == table.end() ? chinese : found->second;
}

}  // namespace

void setLanguage(Language language) {
  chosen = language;
}

Language currentLanguage() {
  return chosen;
}

std::string tr(std::string_view chinese) {
  return std::string(translated(chinese));
}

std::string tr(std::string_view chinese, std::initializer_list<std::string_view> pieces) {
  const std::string_view form = translated(chinese);
  std::string text;
  text.reserve(form.size() + 32);
  // A marker past the pieces given is copied as written: "{3}" with two pieces stays "{3}", while
  // "{2}{1}" with A, B gives "BA".
  for (std::size_t i = 0; i < form.size(); ++i) {
    // {1} to {9}: as many pieces as any text of the game needs.
    if (form[i] == '{' && i + 2 < form.size() && form[i + 1] >= '1' && form[i + 1] <= '9' &&
        form[i + 2] == '}') {
      const auto index = static_cast<std::size_t>(form[i + 1] - '1');
      if (index < pieces.size()) {
        text += *(pieces.begin() + index);
        i += 2;
        continue;
      }
    }
    text += form[i];
  }
  return text;
}

std::optional<Language> languageNamed(std::string_view code) {
  if (code == "en") return Language::English;
  if (code == "zh") return Language::Chinese;
  return std::nullopt;
}

const char* languageCode(Language language) {
  return language == Language::English ? "en" : "zh";
}

Language languageOfLocale(const std::function<const char*(const char*)>& variable) {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = variable(name);
    if (value == nullptr || *value == '\0') continue;
    return std::string_view(value).starts_with("en") ? Language::English : Language::Chinese;
  }
  return Language::Chinese;
}

}  // namespace vozi
