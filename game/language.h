// The language the game speaks. Every text a player hears or reads is written
// in the code in Chinese, the game's first language, and passes through tr():
// with Chinese chosen it comes out byte for byte as written; with English, as
// po/en.po gives it. Texts built from pieces (a seat, a card, a number) are
// templates with {1}, {2}... so that each language puts the pieces where its
// grammar wants them.
//
// The language is the program's, not the game's: the rules, the computer
// players, the names drawn, the random stream and the files on the disk are
// the same in both.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vozi {

enum class Language { Chinese, English };

// From now on the texts speak this language; Chinese until it is set.
void setLanguage(Language language);
[[nodiscard]] Language currentLanguage();

// The text in the language chosen. A text the catalogue lacks comes out as
// written (the build checks that none lacks).
[[nodiscard]] std::string tr(std::string_view chinese);
// The template in the language chosen, its {1}, {2}... replaced by the pieces
// once each, left to right; a piece is never read as a template itself.
[[nodiscard]] std::string tr(std::string_view chinese,
                             std::initializer_list<std::string_view> pieces);

// Marks a text for the catalogue where a table keeps it and tr() is called on
// it later.
constexpr const char* N_(const char* chinese) {
  return chinese;
}

// "en" and "zh", as --lang and the settings file write them.
[[nodiscard]] std::optional<Language> languageNamed(std::string_view code);
[[nodiscard]] const char* languageCode(Language language);
// The language of the locale variables, read through `variable` in the order
// the C library gives them weight (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): the
// first one set decides, English when it begins with "en", Chinese otherwise.
[[nodiscard]] Language languageOfLocale(const std::function<const char*(const char*)>& variable);

// One text of the English catalogue, as the build turned po/en.po into code.
struct CatalogueEntry {
  std::string_view chinese;
  std::string_view english;
};
[[nodiscard]] std::span<const CatalogueEntry> englishCatalogue();

}  // namespace vozi
