/*
 * Turns a score submission's request target into a checked record, and renders leaderboard rows as
 * the game's reply text or as an HTML page. ParseSubmission takes the single Game and Score query
 * values and percent-decodes them. The Score value then has its escape markers undone, is
 * unscrambled, and goes to ParseRecord, which checks all twelve fields. Any failed step returns
 * false. ReplyText and PageHtml both fill every board out to kBoardRows, padding the rows that are
 * missing.
 */
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "scores.h"

namespace {

// The game's keyword; it and the game number make the scramble table.
const char kKeyword[] = "Tw0 R3d C4ts and 4 B1g gR3y D0g 0n 4 M4t.";

struct MarkRec {
  char c;
  char letter;
};
// The middle letter of a "*!X!*" marker is looked up here by letter, and the marker becomes the
// paired character.
const MarkRec kMarks[] = {
    {'&', 'A'}, {'\\', 'B'}, {'\'', 'C'}, {'`', 'D'}, {'"', 'E'}, {'/', 'F'}, {'>', 'G'},
    {'#', 'H'}, {'^', 'I'},  {'{', 'J'},  {'}', 'K'}, {'<', 'L'}, {'|', 'M'}, {'%', 'P'},
    {'?', 'Q'}, {'+', 'R'},  {'$', 'S'},  {',', 'T'}, {' ', 'U'},
};

// Indexed by mode minus one, while the store and the reply number the modes from 1.
const char* const kModeNames[kModes] = {"Path A", "Path B", "Random"};

// Always returns at least one piece, because a trailing separator makes a final empty piece:
// "a{b{" gives "a", "b", "". ParseRecord counts on that last empty piece.
std::vector<std::string> SplitFields(const std::string& s, char sep) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == sep)
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A score as the game prints it: 0 to 2147483647, no sign, no leading zero.
bool ParseScore(const std::string& s, long* v) {
  // "0" passes because it is one character, "007" fails on its leading zero, an 11-digit string
  // fails on length, and "2147483648" passes the length check but fails the range check.
  if (!AllDigits(s) || s.size() > 10 || (s.size() > 1 && s[0] == '0')) return false;
  long n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  if (n > 2147483647L) return false;
  *v = n;
  return true;
}

std::string Day(long at) {
  // Padding rows pass 0, so they show "-" rather than an empty field; 86400000 ms gives
  // 1970-01-02.
  if (at <= 0) return "-";
  time_t t = static_cast<time_t>(at / 1000);
  tm parts;
  gmtime_r(&t, &parts);
  char buf[32];
  strftime(buf, sizeof(buf), "%Y-%m-%d", &parts);
  return buf;
}

}  // namespace

std::string UnescapeMarkers(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    // A marker is matched only in full and only when its letter is in kMarks. Anything else,
    // including a truncated marker, is copied through one character at a time, and output is never
    // scanned again.
    if (i + 5 <= s.size() && s[i] == '*' && s[i + 1] == '!' && s[i + 3] == '!' && s[i + 4] == '*') {
      const MarkRec* hit = nullptr;
      for (const MarkRec& m : kMarks)
        if (m.letter == s[i + 2]) hit = &m;
      if (hit) {
        out += hit->c;
        i += 5;
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

std::string PercentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); i++) {
    // Both characters after "%" must be hex digits, so "%41" becomes 'A' while "%4" or "%zz" stays
    // as it is.
    if (s[i] == '%' && i + 2 < s.size() && isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      char hex[3] = {s[i + 1], s[i + 2], 0};
      out += static_cast<char>(strtol(hex, nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The table cycles the keyword over 64 slots, offset by position and the game number. acc is a
// running sum of table entries mod 92 and depends only on position. Each character counts from
// space (0..91) and has acc subtracted mod 92. For example, '!' is 1 there, and with acc 5 it
// gives (1-5+92)%92+32 = 120, 'x'.
std::string UnscrambleText(const std::string& s) {
  int table[64];
  const int len = static_cast<int>(strlen(kKeyword));
  for (int i = 0; i < 64; i++)
    table[i] = (static_cast<signed char>(kKeyword[i % len]) + i + kGameNum) % 92;
  std::string out;
  int acc = 0;
  for (size_t i = 0; i < s.size(); i++) {
    acc = (table[i % 64] + acc) % 92;
    int v = static_cast<unsigned char>(s[i]) - 32;
    // The scramble never writes anything outside space.."{"; a character
    // out there cannot be taken back and comes out as a byte the record
    // check refuses.
    if (v < 0 || v > 91) {
      out += '\x01';
      continue;
    }
    out += static_cast<char>((v - acc + 92) % 92 + 32);
  }
  return out;
}

bool ParseRecord(const std::string& text, ScoreRecord* rec) {
  for (char c : text)
    if (c < 32 || c > 123) return false;
  // Twelve fields, each ended by "{".
  std::vector<std::string> f = SplitFields(text, '{');
  // Thirteen pieces with an empty last one; text that lacks the final "{" leaves a non-empty last
  // piece and is refused.
  if (f.size() != 13 || !f[12].empty()) return false;
  ScoreRecord r;
  r.Player = f[0];
  if (r.Player.empty() || r.Player.size() > 18) return false;
  for (char c : r.Player)
    if (c < 'A' || c > 'Z') return false;
  r.Name = f[1];
  if (r.Name.size() != 12) return false;
  if (f[2] != "0604") return false;
  // Field 4 must be four digits but is not kept.
  if (f[3].size() != 4 || !AllDigits(f[3]) || f[4].size() != 4 || !AllDigits(f[4])) return false;
  r.Version = atoi(f[3].c_str());
  for (int m = 0; m < kModes; m++) {
    // Mode m's best and latest sit at fields 5+2m and 6+2m, so mode 2 uses fields 9 and 10.
    if (!ParseScore(f[5 + 2 * m], &r.Best[m]) || !ParseScore(f[6 + 2 * m], &r.Last[m]))
      return false;
    // The latest score is one of the mode's scores, so never above its best;
    // and a mode never played has neither.
    if (r.Last[m] > r.Best[m]) return false;
  }
  if (f[11] != "VORN") return false;
  *rec = r;
  return true;
}

bool ParseSubmission(const std::string& target, ScoreRecord* rec) {
  if (target.size() > kMaxTarget) return false;
  size_t q = target.find('?');
  // Everything before the first "?" must be exactly "/Scores.php".
  if (q == std::string::npos || target.compare(0, q, "/Scores.php") != 0) return false;
  std::string game, score;
  int games = 0, scores = 0;
  for (const std::string& item : SplitFields(target.substr(q + 1), '&')) {
    size_t eq = item.find('=');
    if (eq == std::string::npos) continue;
    std::string key = item.substr(0, eq);
    if (key == "Game") {
      game = PercentDecode(item.substr(eq + 1));
      games++;
    } else if (key == "Score") {
      score = PercentDecode(item.substr(eq + 1));
      scores++;
    }
  }
  // Items without "=" and other keys are ignored. A repeated Game or Score is refused rather than
  // one copy being chosen.
  if (games != 1 || scores != 1 || game != "0604") return false;
  return ParseRecord(UnscrambleText(UnescapeMarkers(score)), rec);
}

std::string ReplyText(const std::vector<ScoreRow> (&boards)[kModes]) {
  // Per mode: the marker, the mode number, then for each rank its name, its
  // score, the rank and the day it was set. No field is ever empty at the end
  // of the text, which the game's field reader would misread.
  std::string p;
  for (int m = 0; m < kModes; m++) {
    if (m > 0) p += "{";
    // Blocks are joined by "{" with none after the last, and each block opens with the marker and
    // the 1-based mode number.
    p += "OnlineScores{" + std::to_string(m + 1);
    for (int r = 0; r < kBoardRows; r++) {
      bool have = r < static_cast<int>(boards[m].size());
      const ScoreRow* row = have ? &boards[m][r] : nullptr;
      // A missing row sends an empty name and score 0, so every block has the same field count.
      p += "{" + (have ? row->Name : std::string());
      p += "{" + std::to_string(have ? row->Score : 0);
      p += "{" + std::to_string(r + 1);
      p += "{" + Day(have ? row->At : 0);
    }
  }
  return "[-\r\nData-]" + p + "[-\r\nEnd-]";
}

// Replaces the five characters that can end HTML text or a quoted attribute; every other byte
// passes through unchanged.
std::string HtmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string PageHtml(const std::vector<ScoreRow> (&boards)[kModes]) {
  std::string h =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Classic Thornhop - Top Online</title>\n<style>\n"
      "body{margin:0;padding:1em;background:#1b1030;color:#f4f0ff;"
      "font-family:sans-serif}\n"
      "h1{font-size:1.6em;text-align:center;margin:.3em 0 .8em}\n"
      "main{display:flex;flex-wrap:wrap;gap:1em;justify-content:center}\n"
      "section{background:rgba(0,0,0,.45);border-radius:.5em;padding:.6em 1em;"
      "flex:1 1 16em;max-width:22em}\n"
      "h2{font-size:1.2em;text-align:center;margin:.2em 0 .5em}\n"
      "table{width:100%;border-collapse:collapse;font-size:1.05em}\n"
      "td{padding:.35em .2em}td.rank{color:#9fd0ff;width:2.5em}\n"
      "td.name{white-space:pre;font-family:monospace}\n"
      "td.score{text-align:right;font-family:monospace;color:#ffdc96}\n"
      "</style>\n</head>\n<body>\n<h1>Classic Thornhop &ndash; Top Online</h1>\n<main>\n";
  for (int m = 0; m < kModes; m++) {
    h += "<section>\n<h2>" + std::string(kModeNames[m]) + "</h2>\n<table>\n";
    for (int r = 0; r < kBoardRows; r++) {
      bool have = r < static_cast<int>(boards[m].size());
      char score[32];
      // Scores are zero-padded to eight digits, so 1234 shows as 00001234 and a missing row shows
      // 00000000.
      snprintf(score, sizeof(score), "%08ld", have ? boards[m][r].Score : 0L);
      h += "<tr><td class=\"rank\">" + std::to_string(r + 1) + ".</td><td class=\"name\">" +
           (have ? HtmlEscape(boards[m][r].Name) : std::string("-")) + "</td><td class=\"score\">" +
           score + "</td></tr>\n";
    }
    h += "</table>\n</section>\n";
  }
  h += "</main>\n</body>\n</html>\n";
  return h;
}
