/*
 * Keeps the numerical library's error machinery in one global state: a stack of routine names,
 * each level with an error type and code, pushed by E1PSH and popped by E1POP; tables saying, per
 * type, whether to print and whether to stop; and one waiting message built from a template whose
 * %(Xn) keys are filled from values the MSG_SET functions stored beforehand. E1MES posts a type
 * and code at the current level, and E1POP hands them to the caller and, at the outermost library
 * level, prints or ends the run by throwing EngineStop. Most entries initialise the state on first
 * use.
 */
#include "numlib/Numlib_error.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>

#include "common/status.h"
#include "common/stop.h"
#include "common/textio.h"
#include "numlib/Kernels.h"
#include "numlib/Machine.h"
#include "numlib/Numlib_text.h"

namespace vorm {

namespace {

constexpr int kLimit = 50;                         // deepest level of the name stack
constexpr int kNameLength = 32;                    // characters per routine name
constexpr int kMessageLength = 1024;               // characters of the one waiting message
constexpr int kKeyTableLength = 300;               // characters of substitution values (with 8 per entry)
constexpr int kKeyTextLength = 255;                // longest literal key value
// 300 / 9 + 1 gives 34 slots; store_key also checks this count, because an empty text costs only
// 8.
constexpr int kMaxKeys = kKeyTableLength / 9 + 1;  // every entry costs at least 9

// Indexed by error type 1..7; index 0 and any out-of-range type show UNKNOWN. Types 6 and 7 print
// as WARNING and FATAL but stay separate types, so their stops can wait through pending6 and
// pending7.
constexpr std::array<const char*, 8> kWords = {"UNKNOWN ", "NOTE    ", "ALERT   ", "WARNING ",
                                               "FATAL   ", "TERMINAL", "WARNING ", "FATAL   "};
// Default tables by type: types 3 to 7 print, and types 4, 5 and 7 stop.
constexpr std::array<int, 8> kDefaultPrint = {0, 0, 0, 1, 1, 1, 1, 1};
constexpr std::array<int, 8> kDefaultStop = {0, 0, 0, 0, 1, 1, 0, 1};

using Name = std::array<char, kNameLength>;

// One substitution value: its key letter and digit, and the slice of key_text holding its text.
struct KeyEntry {
    char letter;
    char digit;
    short start;
    short length;
};

// NUMLIB_ERROR_STATE: fixed storage only, since E1PSH and E1POP run on every
// library call.
struct ErrorState {
    bool initialised = false;
    int level = 0;
    int limit = kLimit;
    std::array<Name, kLimit + 2> names{};
    // Level 1 belongs to USER; levels deeper than the current one hold -1, so after a pop N1RTY(1)
    // reads exactly the type the returning routine left.
    std::array<int, kLimit + 2> type{};  // levels 1..51
    std::array<int, kLimit + 2> code{};
    std::array<int, 8> print{};  // types 1..7
    std::array<int, 8> stop{};
    // Set when a type 6 or 7 error is posted; ERR_TAKE_PENDING reads and clears them to decide a
    // deferred stop.
    int pending6 = 0;
    int pending7 = 0;
    std::array<char, kMessageLength> message{};
    int message_length = 0;
    std::array<char, kKeyTableLength> key_text{};
    std::array<KeyEntry, kMaxKeys> keys{};
    int key_count = 0;
    int key_table_length = 0;  // characters counted against the 300, 8 per entry included
};

ErrorState g_state;
std::ostream* g_console = nullptr;

void ensure_init() {
    if (!g_state.initialised) ERR_INIT();
}

// Longer names are cut to 32 characters and shorter ones padded with blanks, so stacked names
// compare at a fixed width.
Name pad_name(std::string_view name) {
    Name n;
    n.fill(' ');
    std::memcpy(n.data(), name.data(), std::min<std::size_t>(name.size(), kNameLength));
    return n;
}

// A worker named like dL2TRG is shown as DL2TRG.
std::string shown_name(const Name& n, bool trim) {
    std::string s(n.data(), n.size());
    if (s[0] >= 'a' && s[0] <= 'z' && s[1] >= 'A' && s[1] <= 'Z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    // Trimming drops trailing blanks; an all-blank name becomes empty.
    if (trim) {
        std::size_t e = s.find_last_not_of(' ');
        s.erase(e == std::string::npos ? 0 : e + 1);
    }
    return s;
}

const char* word_of(int type) { return (type >= 1 && type <= 7) ? kWords[type] : kWords[0]; }

void clear_keys() {
    g_state.key_count = 0;
    g_state.key_table_length = 0;
}

// A value that would overflow the 300-character table or the slots is dropped silently, and the
// template then shows its key literally. Each new text goes after all earlier ones, even after a
// text for the same key, which find_key passes over by searching backwards.
void store_key(char letter, int k, std::string_view text) {
    ErrorState& s = g_state;
    int len = static_cast<int>(text.size());
    if (s.key_table_length + len + 8 > kKeyTableLength || s.key_count >= kMaxKeys) return;
    int start = 0;
    for (int i = 0; i < s.key_count; ++i) start += s.keys[i].length;
    std::memcpy(s.key_text.data() + start, text.data(), text.size());
    s.keys[s.key_count++] = {letter, static_cast<char>('0' + k), static_cast<short>(start), static_cast<short>(len)};
    s.key_table_length += len + 8;
}

// The latest setting of a key wins.
const KeyEntry* find_key(char letter, char digit) {
    for (int i = g_state.key_count - 1; i >= 0; --i)
        if (g_state.keys[i].letter == letter && g_state.keys[i].digit == digit) return &g_state.keys[i];
    return nullptr;
}

// The letter must be one of A, C, D, I, K, L, R, S or Z; the second test excludes the terminating
// null, which strchr would also match.
bool is_key_letter(char c) { return std::strchr("ACDIKLRSZ", c) != nullptr && c != '\0'; }

// Text beyond 1024 characters is dropped.
void append_message(std::string_view text) {
    ErrorState& s = g_state;
    int room = kMessageLength - s.message_length;
    int n = std::min<int>(room, static_cast<int>(text.size()));
    if (n <= 0) return;
    std::memcpy(s.message.data() + s.message_length, text.data(), static_cast<std::size_t>(n));
    s.message_length += n;
}

// The message starts with ".  " and then copies the template, replacing each %(Xn) whose letter
// (after CHAR_UPCODE) is a key letter and whose digit is 1..9. For example, with I1 set to 7, "K =
// %(I1)" becomes ".  K = 7"; an unset key stays as "%(I1)".
void build_message(std::string_view tmpl) {
    g_state.message_length = 0;
    append_message(".  ");
    if (tmpl.size() > kMessageLength) tmpl = tmpl.substr(0, kMessageLength);
    std::size_t i = 0;
    while (i < tmpl.size() && g_state.message_length < kMessageLength) {
        if (tmpl[i] == '%' && i + 4 < tmpl.size() && tmpl[i + 1] == '(' && tmpl[i + 4] == ')') {
            char letter = static_cast<char>(CHAR_UPCODE(tmpl[i + 2]));
            char digit = tmpl[i + 3];
            if (is_key_letter(letter) && digit >= '1' && digit <= '9') {
                if (const KeyEntry* e = find_key(letter, digit)) {
                    append_message(std::string_view(g_state.key_text.data() + e->start, e->length));
                } else {
                    append_message(tmpl.substr(i, 5));
                }
                i += 5;
                continue;
            }
        }
        append_message(tmpl.substr(i, 1));
        ++i;
    }
}

// Posts an internal error of the machinery, prints it whatever the print table
// says and ends the program.
[[noreturn]] void internal_error(int code, std::string_view tmpl) {
    E1MES(5, code, tmpl);
    ERR_PRINT();
    // The routine reported is the one at the top of the stack.
    numlib_end_program(5, code, shown_name(g_state.names[g_state.level], true));
}

// An attribute of 0 or 1 sets the entry, 2 restores the default, and -1 leaves it as it is.
void set_tables_for(int type, int ipatt, int isatt) {
    if (ipatt == 0 || ipatt == 1) g_state.print[type] = ipatt;
    if (ipatt == 2) g_state.print[type] = kDefaultPrint[type];
    if (isatt == 0 || isatt == 1) g_state.stop[type] = isatt;
    if (isatt == 2) g_state.stop[type] = kDefaultStop[type];
}

}  // namespace

void numlib_set_console(std::ostream* out) { g_console = out; }
// Without a console set, library messages go to standard output.
std::ostream& numlib_console() { return g_console ? *g_console : std::cout; }

// Returns to the uninitialised state, so the next entry that reads it runs ERR_INIT again; also
// calls detail::machine_reset.
void numlib_reset() {
    g_state = ErrorState{};
    detail::machine_reset();
}

// Every type prints and none stops, so the run goes on after library errors.
void numlib_print_and_go_on() { ERSET(0, 1, 0); }

// Flushes the console so earlier messages come before the stop, then builds the line, for example
// "... FATAL ERROR 3 FROM " and the routine for type 5 and code 3, resets the state and throws.
void numlib_end_program(int type, int code, std::string_view routine) {
    numlib_console().flush();
    std::string word = word_of(type);
    // Trailing blanks of the word are dropped: "WARNING " becomes "WARNING".
    word.erase(word.find_last_not_of(' ') + 1);
    std::string line = "THE NUMERICAL LIBRARY ENDED THE RUN: " + word + " ERROR " + std::to_string(code) + " FROM " +
                       std::string(routine);
    // The program is over; whatever catches the stop starts from a fresh state.
    g_state = ErrorState{};
    throw EngineStop({status_text(line)});
}

// Level 1 is named USER with type and code 0; every deeper level starts at -1, meaning nothing
// posted, and the tables take their defaults.
void ERR_INIT() {
    ErrorState& s = g_state;
    s = ErrorState{};
    s.initialised = true;
    s.level = 1;
    s.limit = kLimit;
    for (auto& n : s.names) n.fill(' ');
    s.names[1] = pad_name("USER");
    s.type[1] = 0;
    s.code[1] = 0;
    for (int l = 2; l <= kLimit + 1; ++l) {
        s.type[l] = -1;
        s.code[l] = -1;
    }
    s.print = kDefaultPrint;
    s.stop = kDefaultStop;
}

// A push beyond level 50 ends the program as an internal error. The new level starts at type and
// code 0, so anything posted earlier at that depth is forgotten.
void E1PSH(std::string_view name) {
    ensure_init();
    ErrorState& s = g_state;
    if (s.level >= s.limit) {
        MSG_SETI(1, kLimit);
        internal_error(1, "Error condition in E1PSH.  Push would cause stack level to exceed %(I1). ");
    }
    ++s.level;
    s.names[s.level] = pad_name(name);
    s.type[s.level] = 0;
    s.code[s.level] = 0;
}

// A pop needs a level above USER and the same name the matching E1PSH gave, after padding; either
// failure ends the program.
void E1POP(std::string_view name) {
    ensure_init();
    ErrorState& s = g_state;
    int L = s.level;
    if (L <= 1) {
        MSG_SETL(1, name);
        internal_error(1, "Error condition in E1POP.  Cannot pop from %(L1) because stack is empty.");
    }
    if (pad_name(name) != s.names[L]) {
        MSG_SETL(1, name);
        MSG_SETL(2, std::string_view(s.names[L].data(), s.names[L].size()));
        internal_error(2, "Error condition in E1POP.  %(L1) does not match the name %(L2) in the stack.");
    }
    // A type of 2..7 is handed up to the caller's level, so the outer routine sees it; a type 1
    // note stays where it was posted.
    int t = s.type[L];
    if (t != 0) {
        if (t >= 2 && t <= 7) {
            s.type[L - 1] = s.type[L];
            s.code[L - 1] = s.code[L];
        }
        // Types 1 to 4 print or stop only when the outermost library routine (level 2) returns.
        // Types 5 to 7 print at every level, but ERR_PRINT shows nothing once E1MES has printed,
        // since printing empties the message; type 5 stops at once if its table says so, and types
        // 6 and 7 stop only at level 2, through a pending flag.
        if (t >= 1 && t <= 4) {
            if (L == 2) {
                if (s.print[t] == 1) ERR_PRINT();
                if (s.stop[t] == 1) numlib_end_program(t, s.code[L], shown_name(s.names[L], true));
            }
        } else if (t >= 5 && t <= 7) {
            if (s.print[t] == 1) ERR_PRINT();
            if (t == 5 && s.stop[5] == 1) numlib_end_program(t, s.code[L], shown_name(s.names[L], true));
            if (t != 5 && L == 2 && ERR_TAKE_PENDING() != 0)
                numlib_end_program(t, s.code[L], shown_name(s.names[L], true));
        }
    }
    // Clears the deeper level, so after the pop the level above the top holds exactly the
    // returning routine's type and code for N1RTY(1) and N1RCD(1).
    if (L < s.limit) {
        s.type[L + 1] = -1;
        s.code[L + 1] = -1;
    }
    s.level = L - 1;
}

// Posts the type and code at the current level; a type of -1 or a negative code keeps the level's
// existing value. A type or code of 0 means no error and discards any waiting message.
void E1MES(int type, int code, std::string_view message_template) {
    ensure_init();
    ErrorState& s = g_state;
    int L = s.level;
    if (type != -1) s.type[L] = type;
    if (code >= 0) s.code[L] = code;
    // The kept type or code decides when -1 was passed for it.
    int t = s.type[L];
    int c = s.code[L];
    if (t == 0 || c == 0) {
        s.message_length = 0;
    } else {
        // An empty or one-blank template leaves the previous message as it was.
        if (!(message_template.empty() || message_template == " ")) build_message(message_template);
        if (t == 6) s.pending6 = 1;
        if (t == 7) s.pending7 = 1;
        if (t >= 5 && t <= 7 && s.print[t] == 1) ERR_PRINT();
    }
    // Keys are used once: they are cleared after every posting, so the MSG_SET calls must come
    // right before their E1MES.
    clear_keys();
}

void MSG_SETI(int k, long long value) {
    ensure_init();
    // Keys outside 1..9 are ignored, since build_message substitutes only the digits 1 to 9.
    if (k < 1 || k > 9) return;
    store_key('I', k, std::to_string(value));
}

namespace {
// NaN and the infinities are spelled out; other values use the given layout (`scaled` for nonzero,
// `plain` for zero), lose their leading blanks, and get a '-' in front for negative zero.
std::string real_key_text(double x, const char* scaled, const char* plain) {
    if (DIS_NAN(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    std::string t = format_fixed(x == 0.0 ? plain : scaled, {x});
    t.erase(0, std::min(t.find_first_not_of(' '), t.size()));
    if (x == 0.0 && std::signbit(x)) t.insert(t.begin(), '-');
    return t;
}
}  // namespace

void MSG_SETR(int k, float value) {
    ensure_init();
    if (k < 1 || k > 9) return;
    store_key('R', k, real_key_text(static_cast<double>(value), "(1PE14.6)", "(E14.6)"));
}

void MSG_SETD(int k, double value) {
    ensure_init();
    if (k < 1 || k > 9) return;
    store_key('D', k, real_key_text(value, "(1PD24.15)", "(D24.15)"));
}

// The text is cut to 255 characters. A positive k also drops trailing blanks, keeping a single
// blank when the text is empty or all blanks; a negative k stores the text as given under key |k|.
void MSG_SETL(int k, std::string_view text) {
    ensure_init();
    int ak = k < 0 ? -k : k;
    if (ak < 1 || ak > 9) return;
    if (text.size() > kKeyTextLength) text = text.substr(0, kKeyTextLength);
    if (k > 0) {
        std::size_t e = text.find_last_not_of(' ');
        text = text.substr(0, e == std::string_view::npos ? std::min<std::size_t>(1, text.size()) : e + 1);
        if (text.empty()) text = " ";
    }
    store_key('L', ak, text);
}

// `which` 0 reads the current level; 1 reads the level just above it, where E1POP leaves the last
// returned routine's type.
int N1RTY(int which) {
    ensure_init();
    if (which != 0 && which != 1) internal_error(1, "The argument passed to N1RTY must be 0 or 1. ");
    return g_state.type[g_state.level + which];
}

int N1RCD(int which) {
    ensure_init();
    if (which != 0 && which != 1) internal_error(1, "The argument passed to N1RCD must be 0 or 1. ");
    return g_state.code[g_state.level + which];
}

// The code of the last returned routine when it posted type 1..4; 0 otherwise, including types
// 5..7 and -1 (nothing posted).
int LAST_ERROR_CODE() {
    int t = N1RTY(1);
    return (t >= 1 && t <= 4) ? N1RCD(1) : 0;
}

// Checks all three arguments, posting a type 5 error for each bad one, and changes the tables only
// when all are valid; with the default tables a bad argument prints and ends the run when ERSET
// pops.
void ERSET(int iersvr, int ipact, int isact) {
    E1PSH("ERSET ");
    bool bad = false;
    if (iersvr < 0 || iersvr > 5) {
        MSG_SETI(1, iersvr);
        E1MES(5, 1, "Invalid error severity level indicator.  IERSVR must be 0 to 5.  IERSVR = %(I1)");
        bad = true;
    }
    if (ipact < -1 || ipact > 2) {
        MSG_SETI(1, ipact);
        E1MES(5, 2, "Invalid value specified for printing action.  IPACT must be -1 to 2.  IPACT = %(I1)");
        bad = true;
    }
    if (isact < -1 || isact > 2) {
        MSG_SETI(1, isact);
        E1MES(5, 3, "Invalid value specified for stopping action.  ISACT must be -1 to 2.  ISACT = %(I1)");
        bad = true;
    }
    if (!bad) ERR_SET_TABLES(iersvr, ipact, isact);
    E1POP("ERSET ");
}

// Severity 0 applies to every type; 3 also sets type 6 and 4 also sets type 7; values above 7
// change nothing.
void ERR_SET_TABLES(int iersvr, int ipatt, int isatt) {
    ensure_init();
    if (ipatt < -1 || ipatt > 2) {
        MSG_SETI(1, ipatt);
        E1MES(5, 1, "Invalid value specified for print table attribute.  IPATT must be -1, 0, 1, or 2.  IPATT = %(I1)");
        return;
    }
    if (isatt < -1 || isatt > 2) {
        MSG_SETI(1, isatt);
        E1MES(5, 1, "Invalid value specified for stop table attribute.  ISATT must be -1, 0, 1, or 2.  ISATT = %(I1)");
        return;
    }
    if (iersvr == 0) {
        for (int t = 1; t <= 7; ++t) set_tables_for(t, ipatt, isatt);
    } else if (iersvr >= 1 && iersvr <= 7) {
        set_tables_for(iersvr, ipatt, isatt);
        if (iersvr == 3) set_tables_for(6, ipatt, isatt);
        if (iersvr == 4) set_tables_for(7, ipatt, isatt);
    }
}

// Returns the stop entry of a pending type 7, else that of a pending type 6, else 0, and clears
// both flags.
int ERR_TAKE_PENDING() {
    ensure_init();
    int r = 0;
    if (g_state.pending6 != 0) {
        r = g_state.stop[6];
        g_state.pending6 = 0;
    }
    if (g_state.pending7 != 0) {
        r = g_state.stop[7];
        g_state.pending7 = 0;
    }
    return r;
}

// Prints and empties the waiting message, then clears the keys. The first line is " *** ", the
// type's word, " ERROR", the code, "from" and the routine, followed by the start of the message;
// continuation lines hold at most 64 characters each, breaking at "%/" or at the last blank in
// reach.
void ERR_PRINT() {
    ensure_init();
    ErrorState& s = g_state;
    if (s.message_length <= 0) return;
    int unit = 6;
    UMACH(3, unit);  // every unit of the library is the console
    std::ostream& os = numlib_console();
    const int L = s.level;
    const std::string msg(s.message.data(), static_cast<std::size_t>(s.message_length));
    std::string prefix(1, ' ');
    prefix.append(std::to_string(s.code[L])).append(" from ").append(shown_name(s.names[L], true));
    // Prefix and message share 59 characters on the first line: the prefix " 3 from DL2TRG" (14
    // characters) leaves 45 for the message, and a prefix of 59 or more still leaves 1.
    const std::size_t lim = prefix.size() < 59 ? 59 - prefix.size() : 1;
    const std::size_t n = msg.size();

    // First line: up to 59 characters of prefix and message after the word.
    std::size_t first_end;  // end of the text on the first line
    std::size_t next;       // where the next line starts
    bool blank_break = false;
    std::size_t slash = msg.find("%/");
    // A "%/" within reach forces the break there and is itself skipped; otherwise a long message
    // breaks at the last blank before lim, or hard at lim when there is none.
    if (slash != std::string::npos && slash + 1 < lim) {
        first_end = slash;
        next = slash + 2;
    } else if (n > lim) {
        std::size_t b = msg.rfind(' ', lim - 1);
        if (b == std::string::npos) {
            first_end = next = lim;
        } else {
            first_end = next = b;
            blank_break = true;
        }
    } else {
        first_end = next = n;
    }
    os << '\n' << " *** " << word_of(s.type[L]) << " ERROR" << prefix << msg.substr(0, first_end) << '\n';

    // Continuation lines of at most 64 characters.
    while (next < n) {
        // After a break at a blank, one blank at the start of the next line is skipped.
        if (blank_break && msg[next] == ' ') {
            ++next;
            if (next >= n) break;
        }
        blank_break = false;
        std::size_t end;
        std::size_t after;
        slash = msg.find("%/", next);
        if (slash != std::string::npos && slash - next <= 64) {
            end = slash;
            after = slash + 2;
        } else if (n - next <= 64) {
            end = after = n;
        } else {
            // Searching from next + 63 keeps the line, with its closing blank, within 64
            // characters.
            std::size_t b = msg.rfind(' ', next + 63);
            if (b != std::string::npos && b >= next) {
                end = after = b + 1;
                blank_break = true;
            } else {
                end = after = next + 64;
            }
        }
        os << " *** " << std::string(9, ' ') << msg.substr(next, end - next) << '\n';
        next = after;
    }
    s.message_length = 0;
    clear_keys();

    // The traceback appears only when the error was posted below the outermost library routine:
    // one line per level from the top down to USER, with levels above 2 marked as called
    // internally.
    if (L > 2) {
        write_fixed(os,
                    "(5X,'Here is a traceback of subprogram calls',' in reverse order:',/,5X,'Routine name      "
                    "         ',' ','    Error type  Error code',/,5X,'------------','  ','              ','    "
                    "----------  ----------')");
        for (int l = L; l >= 1; --l) {
            const char* layout = l > 2 ? "(5X,A32,I6,6X,I6,4X,'(Called internally)')" : "(5X,A32,I6,6X,I6)";
            write_fixed(os, layout, {shown_name(s.names[l], false), s.type[l], s.code[l]});
        }
    }
}

// Posts a type 5 error with code `check` when the value is out of range, and advances `check`
// either way, so successive checks get successive codes. An upper bound below lower means there is
// no upper bound: lower 1 and upper 0 only require value >= 1.
void ARG_RANGE_CHECK(int value, std::string_view name, int lower, int upper, int& check) {
    ensure_init();
    if (upper < lower) {
        if (value < lower) {
            MSG_SETL(1, name);
            MSG_SETI(1, value);
            MSG_SETI(2, lower);
            E1MES(5, check, "%(L1) = %(I1).  %(L1) must be greater than or equal to %(I2).");
        }
    } else if (value < lower || value > upper) {
        MSG_SETL(1, name);
        MSG_SETI(1, value);
        MSG_SETI(2, lower);
        MSG_SETI(3, upper);
        E1MES(5, check,
              "%(L1) = %(I1).  %(L1) must be greater than or equal to %(I2) and less than or equal to %(I3).");
    }
    ++check;
}

// Requires a <= b, and advances `check` in the same way.
void ARG_ORDER_CHECK(int a, std::string_view name_a, int b, std::string_view name_b, int& check) {
    ensure_init();
    if (b < a) {
        MSG_SETL(1, name_a);
        MSG_SETI(1, a);
        MSG_SETL(2, name_b);
        MSG_SETI(2, b);
        E1MES(5, check, "%(L1) = %(I1) and %(L2) = %(I2).  %(L1) must be less than or equal to %(L2).");
    }
    ++check;
}

// Uses three codes. A '*' before name_a skips the check of a and is dropped from the name;
// otherwise a >= lower is checked, unless lower is INT32_MIN, where lower - 1 would overflow. Then
// b >= 1 is checked, and a <= b only when b is at least 1; each skipped check still advances
// `check`.
void ARG_DIM_CHECK(int lower, int a, std::string_view name_a, int b, std::string_view name_b, int& check) {
    if (!name_a.empty() && name_a[0] == '*') {
        name_a.remove_prefix(1);
        ++check;
    } else {
        // Only the lower bound: an upper bound below it.
        if (lower > INT32_MIN) {
            ARG_RANGE_CHECK(a, name_a, lower, lower - 1, check);
        } else {
            ++check;
        }
    }
    ARG_RANGE_CHECK(b, name_b, 1, 0, check);
    if (b >= 1) {
        ARG_ORDER_CHECK(a, name_a, b, name_b, check);
    } else {
        ++check;
    }
}

}  // namespace vorm
