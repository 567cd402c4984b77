/*
 * Makes the names of the computer seats and filters the names a person types. A seat may take a
 * computer champion's name from the ranking, at most one per call. Otherwise it gets a name built
 * from the surname and given-name tables. The filter walks the text one UTF-8 character at a time
 * with codePointAt and drops whole characters that are control characters or not well formed.
 */
#include "game/names.h"

#include <array>
#include <optional>
#include <vector>

#include "game/random.h"

namespace vozi {
namespace {

const std::vector<std::string> kEnglishSurnames = {
    "Ali",       "Annan",   "Bacon",   "Baker",      "Beckham",   "Blair",   "Bush",   "Carpenter",
    "Churchill", "Clinton", "Conan",   "Darwin",     "Disney",    "Fleming", "Fox",    "Franklin",
    "Green",     "White",   "Hitler",  "Jackson",    "Keller",    "Newton",  "Norman", "Owen",
    "Patton",    "Peres",   "Persson", "Rabin",      "Robertson", "Rubin",   "Seaman", "Smith",
    "Taylor",    "Twain",   "Tyson",   "Washington", "Wilson",    "Van"};

const std::vector<std::string> kEnglishMaleNames = {
    "Abraham", "Adam",   "Alexander", "Alan",   "Andy",   "Anthony", "Arthor",  "Ben",    "Bill",
    "Bob",     "Brant",  "Brian",     "Bruce",  "Carl",   "Cary",    "Charles", "Chris",  "Colin",
    "Daniel",  "Donald", "Douglas",   "David",  "Edward", "Eric",    "Evan",    "Frank",  "Fred",
    "Gaby",    "Gary",   "George",    "Glen",   "Hugo",   "Hunk",    "Henry",   "Ivan",   "Jack",
    "James",   "Jerry",  "Jim",       "Joe",    "John",   "Joseph",  "Ken",     "Kevin",  "Lee",
    "Leo",     "Loren",  "Mark",      "Martin", "Mike",   "Paul",    "Peter",   "Philip", "Rex",
    "Richard", "Robert", "Robin",     "Rock",   "Simon",  "Steven",  "Terry",   "Tom",    "Thomas",
    "Warren",  "Wesley", "William"};

const std::vector<std::string> kEnglishFemaleNames = {
    "Ada",     "Ailsa",     "Alice",    "Angela", "Ann",     "Barbara", "Becky",    "Betty",
    "Carmen",  "Carry",     "Cassie",   "Cherry", "Chris",   "Cindy",   "Cora",     "Daisy",
    "Diana",   "Elizabeth", "Ellen",    "Emma",   "Eva",     "Frances", "Hellen",   "Heidi",
    "Irene",   "Jamie",     "Jane",     "Janet",  "Jessica", "Jenny",   "Joanna",   "Judy",
    "Julia",   "Kate",      "Kathy",    "Laura",  "Linda",   "Lisa",    "Lucia",    "Margaret",
    "Mary",    "May",       "Michelle", "Nancy",  "Paula",   "Rebecca", "Rose",     "Sarah",
    "Shirley", "Sue",       "Susan",    "Tina",   "Vicky",   "Vivian",  "Victoria", "Winnie"};

const std::vector<std::string> kChineseSurnames = {
    "赵", "钱", "孙", "李",   "周",   "吴",   "郑",   "王",   "冯",   "陈",   "褚",  "卫",
    "蒋", "沈", "韩", "杨",   "朱",   "秦",   "尤",   "许",   "何",   "吕",   "施",  "张",
    "刘", "黄", "徐", "胡",   "高",   "林",   "郭",   "马",   "罗",   "梁",   "宋",  "谢",
    "唐", "于", "董", "萧",   "程",   "曹",   "袁",   "邓",   "曾",   "彭",   "苏",  "卢",
    "蔡", "贾", "丁", "魏",   "薛",   "叶",   "余",   "潘",   "杜",   "夏",   "汪",  "田",
    "任", "姜", "方", "范",   "石",   "姚",   "谭",   "金",   "陆",   "孔",   "白",  "毛",
    "江", "顾", "龙", "欧阳", "司马", "公孙", "上官", "慕容", "东方", "东郭", "西门"};

const std::vector<std::string> kChineseMaleNames = {
    "平", "伟", "俊", "家", "中", "健", "康", "达", "斌", "兵", "庆", "强", "国", "华", "天",
    "龙", "虎", "福", "志", "刚", "德", "亮", "山", "峰", "风", "宁", "清", "方", "鹏", "远",
    "云", "权", "永", "明", "安", "海", "东", "超", "光", "一", "霸", "世", "荣"};

const std::vector<std::string> kChineseFemaleNames = {
    "灵", "敏", "晶", "芸", "雪", "梦", "慧", "洁", "颖", "彩", "华", "丽", "爱", "珍", "妮",
    "娟", "玉", "宝", "贝", "娜", "婷", "君", "雯", "可", "芬", "芳", "丝", "燕", "宁", "玲",
    "春", "秋", "雨", "佳", "安", "美", "霏", "晴", "萍", "晨", "茜", "晓", "凡", "香", "菊"};

const std::string& pick(Random& random, const std::vector<std::string>& table) {
  // uniform's 1-based draw becomes a 0-based index: a draw of 1 takes the table's first entry.
  return table[static_cast<std::size_t>(random.uniform(1, static_cast<int>(table.size())) - 1)];
}

// Ten slots, one per ranking place: the computer champions' names.
std::array<std::string, kRankingSize> rankingNamePool(const GameState& state) {
  // Human entries leave their slot empty, and nameComputerSeats never seats an empty slot.
  std::array<std::string, kRankingSize> pool;
  for (int slot = 1; slot <= kRankingSize; ++slot) {
    const RankingEntry& entry = state.rankingSlot(slot);
    if (!entry.isHuman) pool[static_cast<std::size_t>(slot - 1)] = entry.name;
  }
  return pool;
}

// One UTF-8 character: its value and its length in bytes.
struct CodePoint {
  // The decoded scalar value.
  char32_t value;
  // The byte count from 1 to 4, which is how far the caller moves on.
  std::size_t length;
};

// The well-formed UTF-8 character at `at`: no overlong form, no surrogate,
// nothing past U+10FFFF; nullopt for anything else.
std::optional<CodePoint> codePointAt(const std::string& text, std::size_t at) {
  // Needs at < text.size(); the caller's loop keeps this.
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return CodePoint{lead, 1};
  // C0 and C1 can only start overlong forms and F5 and above only values past U+10FFFF, so these,
  // like a continuation byte standing first, get length 0.
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  // A sequence cut off by the end of the text is rejected as well.
  if (length == 0 || at + length > text.size()) return std::nullopt;
  // Keeps the lead's payload bits: for length 3 the mask is 0xFF >> 4 = 0x0F, so E2 gives 2.
  char32_t value = lead & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    // Every following byte must have the form 10xxxxxx.
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Example: E2 80 A9 gives 2, then 2 << 6 | 0 = 0x80, then 0x80 << 6 | 0x29 = 0x2029.
    value = (value << 6) | (next & 0x3F);
  }
  // The smallest value each length may carry: E0 80 80 decodes to 0, which is below 0x800, and is
  // rejected as overlong.
  const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  return CodePoint{value, length};
}

// C0 controls, DEL, C1 controls, and the Unicode line and paragraph separators.
bool isControl(char32_t value) {
  // Covers 00–1F, 7F–9F, 2028 and 2029; TAB, CR and LF fall in the first range.
  return value < 0x20 || (value >= 0x7F && value <= 0x9F) || value == 0x2028 || value == 0x2029;
}

}  // namespace

std::string withoutControlCharacters(const std::string& text) {
  // Whole characters are kept or dropped, never single bytes: dropping a byte
  // could join its neighbours into a character of their own (E2, NUL, 80 A9
  // would become the paragraph separator). So bytes that are not UTF-8 go too.
  std::string kept;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<CodePoint> character = codePointAt(text, at);
    // A byte that does not start a good character moves on by one, so the byte after it is tried
    // again as a possible lead.
    const std::size_t length = character ? character->length : 1;
    // Appends the character's bytes exactly as they stood in the input.
    if (character && !isControl(character->value)) kept.append(text, at, length);
    at += length;
  }
  return kept;
}

void nameComputerSeats(Game& game) {
  Random& random = game.platform.random();
  auto pool = rankingNamePool(game.state);
  // Once a champion has been seated, every later seat gets a made-up name.
  bool poolUsed = false;
  for (int seat = 2; seat <= kSeatCount; ++seat) {
    // A slot is drawn for every seat, even after the pool has been used.
    std::string& slot = pool[static_cast<std::size_t>(random.uniform(1, kRankingSize) - 1)];
    // The draws stop as soon as one fails: an empty slot draws no coin.
    if (!slot.empty() && random.uniform(1, 2) == 1 && !poolUsed) {
      game.state.player(seat).name = slot;
      poolUsed = true;
      slot.clear();
    } else {
      // A draw of 1 from 1..3 makes the name English; 2 or 3 make it Chinese.
      const bool english = random.uniform(1, 3) == 1;
      const bool male = random.uniform(1, 2) == 1;
      game.state.player(seat).name = generateName(game, english, male);
    }
  }
}

std::string generateName(Game& game, bool english, bool male) {
  Random& random = game.platform.random();
  random.seedFromClock();
  const auto& surnames = english ? kEnglishSurnames : kChineseSurnames;
  const auto& given = english ? (male ? kEnglishMaleNames : kEnglishFemaleNames)
                              : (male ? kChineseMaleNames : kChineseFemaleNames);
  const std::string& surname = pick(random, surnames);
  const std::string& first = pick(random, given);
  // English order: the given name, a space, then the surname.
  if (english) return first + " " + surname;

  // Chinese order: the surname, then the given name, with no space.
  std::string name = surname + first;
  // Half the Chinese names get a second given character from the same table, and it may repeat the
  // first.
  if (random.uniform(1, 2) == 1) {
    name += pick(random, given);
  } else if (!male && random.uniform(1, 2) == 1) {
    name += random.uniform(1, 2) == 1 ? first : std::string("儿");
  }
  return name;
}

}  // namespace vozi
