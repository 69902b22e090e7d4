/*
 * Checks the tables that say which command a key chooses in each place of the program. The first
 * two tests walk the rows that BindingsOf gives for the places in kPlaces and hold them to general
 * rules: letters beside function keys, and no key with two meanings. The third asks CommandOf
 * about single keys and compares the answers with a written list. The tests share only constants
 * and small helpers, so they can run in any order.
 */
#include "screen/key_bindings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace travik {
namespace {

// The first two tests look at these places only, so a new KeyPlace must be added here to be
// covered by them.
constexpr KeyPlace kPlaces[] = {KeyPlace::kPostAtRest, KeyPlace::kPageWait, KeyPlace::kPostList,
                                KeyPlace::kBatchEndMenu, KeyPlace::kSummary};

Key Byte(char c) { return Key{static_cast<std::uint8_t>(c), 0, false}; }
Key Scan(std::uint8_t scan) { return Key{0, scan, false}; }

// Gives both sides of a comparison as text, so that a failure shows the command's number or
// "nothing".
std::string Describe(const std::optional<Command>& command) {
  return command ? std::to_string(static_cast<int>(*command)) : "nothing";
}

// A command that a function key does has the letter beside that key in
// every place where the command works, so that a terminal that keeps the
// function keys can do all of it; and it is the same letter everywhere.
TEST(KeyBindingsTest, EveryCommandOfAFunctionKeyHasItsLetterWhereverItWorks) {
  // Holds the first letter met for each command and is kept across all places, which is what lets
  // a different letter in a later place show up.
  std::map<Command, std::uint8_t> letter_of;
  for (KeyPlace place : kPlaces) {
    for (const Binding& binding : BindingsOf(place)) {
      if (!binding.key.IsFunctionKey()) continue;
      // A missing letter ends the test here, so 0 never enters the map as if it were a letter.
      ASSERT_NE(0, binding.letter) << KeyName(binding.key) << " in place "
                                   << static_cast<int>(place);
      // emplace leaves an existing entry alone, and known points at it either way: the first row
      // compares with itself, later ones with the first.
      const auto [known, inserted] = letter_of.emplace(binding.command, binding.letter);
      EXPECT_EQ(known->second, binding.letter) << KeyName(binding.key);
    }
  }
  // Without any function key in the tables the loops below would check nothing and still pass.
  ASSERT_FALSE(letter_of.empty());
  for (KeyPlace place : kPlaces) {
    // This pass also covers places where the command is bound to some other key. Several rows may
    // carry the command; one of them with the letter is enough.
    for (const auto& [command, letter] : letter_of) {
      bool works = false;
      bool lettered = false;
      for (const Binding& binding : BindingsOf(place)) {
        if (binding.command != command) continue;
        works = true;
        lettered |= binding.letter == letter;
      }
      EXPECT_EQ(works, lettered) << "'" << letter << "' in place " << static_cast<int>(place);
    }
  }
}

// No key or letter of a place chooses two commands: a row would shadow
// the other.
TEST(KeyBindingsTest, NoKeyOrLetterOfAPlaceStandsForTwoCommands) {
  for (KeyPlace place : kPlaces) {
    std::map<std::string, Command> chosen;
    for (const Binding& binding : BindingsOf(place)) {
      std::vector<std::string> names;
      if (binding.key.scan != 0) {
        // The prefix keeps the two kinds of number apart: scan code 71 (Home) and byte 71 ('G')
        // are different keys.
        names.push_back("scan " + std::to_string(binding.key.scan));
      } else {
        // A row may cover a range of bytes, and each one gets its own name: '1' to '9' gives "byte
        // 49" to "byte 57".
        for (int b = binding.key.first_byte; b <= binding.key.last_byte; ++b) {
          names.push_back("byte " + std::to_string(b));
        }
      }
      // A letter is named like a plain key because both are typed as a byte, so a clash between
      // them is found too.
      if (binding.letter != 0) names.push_back("byte " + std::to_string(binding.letter));
      for (const std::string& name : names) {
        const auto [known, inserted] = chosen.emplace(name, binding.command);
        // The same name twice is accepted as long as both rows give the same command.
        EXPECT_TRUE(inserted || known->second == binding.command)
            << name << " in place " << static_cast<int>(place);
      }
    }
  }
}

TEST(KeyBindingsTest, EachKeyAndLetterActsOnlyWhereItIsBound) {
  constexpr KeyPlace kRest = KeyPlace::kPostAtRest, kWait = KeyPlace::kPageWait,
                     kList = KeyPlace::kPostList, kMenu = KeyPlace::kBatchEndMenu,
                     kSum = KeyPlace::kSummary;
  const std::optional<Command> none;
  const struct {
    Key key;
    KeyPlace place;
    std::optional<Command> command;
  } cases[] = {
      {Byte('q'), kRest, Command::kSummary},     {Byte('q'), kList, Command::kSummary},
      {Byte('q'), kMenu, Command::kSummary},     {Byte('q'), kSum, Command::kEndRun},
      {Byte('\r'), kSum, Command::kEndRun},      {Byte('Q'), kSum, none},
      {Byte('s'), kWait, Command::kCopy},        {Byte('s'), kMenu, none},
      {Byte('p'), kList, Command::kHardcopy},    {Byte('p'), kSum, none},
      {Byte('f'), kMenu, Command::kLoadNext},    {Byte('f'), kRest, none},
      {Byte('b'), kRest, Command::kPageUp},      {Byte('b'), kList, none},
      {Byte('j'), kWait, Command::kLineDown},    {Byte('j'), kRest, none},
      {Scan(kDown), kRest, none},                {Scan(kPgDn), kRest, none},
      {Byte('G'), kList, Command::kLastPost},    {Byte('G'), kSum, none},
      {Byte(' '), kWait, Command::kPageDown},    {Byte(' '), kRest, Command::kNextPost},
      {Byte(' '), kList, Command::kToggleMark},  {Byte(' '), kMenu, none},
      {Byte('l'), kRest, Command::kPostList},    {Byte('L'), kMenu, Command::kPostList},
      {Byte('l'), kList, Command::kBack},        {Byte('\x1B'), kList, Command::kBack},
      {Byte('\x1B'), kMenu, none},               {Byte('7'), kRest, Command::kGoToNumber},
      {Byte('0'), kRest, none},                  {Byte('S'), kList, none},
      {Scan(kLeft), kSum, Command::kBack},       {Scan(kF10), kMenu, none},
      // A scan code left pending by a one-byte wait is no key at all:
      // Home's scan code is the byte 'G', PgDn's 'Q'.
      {Key{'G', 0, true}, kRest, none},          {Key{'s', 0, true}, kList, none},
  };
  // The braces turn the byte and the scan code into int, so that the message shows numbers and not
  // raw characters.
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(c.command), Describe(CommandOf(c.place, c.key)))
        << "byte " << int{c.key.byte} << " scan " << int{c.key.scan} << " in place "
        << static_cast<int>(c.place);
  }
}

}  // namespace
}  // namespace travik
