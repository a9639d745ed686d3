// The error and warning tables of kv, numbered from 1, and the message of
// what kv cannot compile yet.
#include "output/diagnostics.h"

namespace kv {

// The order is the contract: ErrorByNumber reads entry n - 1, so kUnknownDeclaredType (16) takes
// the sixteenth text, and moving an entry changes the message of every number it shifts. UnsetHook
// indexes the table the same way with kInternal and no range check. An entry too many does not
// compile, but one too few leaves the last text empty while its number still passes the range
// check. Texts carry no final punctuation, since Naming may append ": " and a name.
const std::array<std::string_view, 26> kErrorTable = {
    "Unknown variable",                                         // 1
    "Illegal beginning of the program",                         // 2
    "File ends wrong",                                          // 3
    "Wrong \"$ELSE\" in preprocessor",                          // 4
    "Internal error",                                           // 5
    "Illegal racket",                                           // 6
    "Name too long",                                            // 7
    "Illegal character in name",                                // 8
    "Unknown datatype",                                         // 9
    "Wrong arraydefinition",                                    // 10
    "Illegal character in numeric system",                      // 11
    "Left side is a constant",                                  // 12
    "Invalid arrayindexes",                                     // 13
    "Invalid new stacksize",                                    // 14
    "Wrong variabledefinition",                                 // 15
    "Unknown datatype",                                         // 16
    "Procedure already defined",                                // 17
    "Wrong definition of a string",                             // 18
    "Invalid stringsize",                                       // 19
    "VAR isn't allowed here",                                   // 20
    "Index is necessary",                                       // 21
    "No procedure defined",                                     // 22
    "Unknown recordvariable",                                   // 23
    "\"interface\" or \"librarydefinition\" is here necessary",  // 24
    "In a librarydefinition this isn't allowed",                // 25
    "Wrong operation with real",                                // 26
};

// Also read at n - 1, by WarningByNumber, which shows an empty text for a number outside the table
// where ErrorByNumber falls back to "Internal error".
const std::array<std::string_view, 4> kWarningTable = {
    "Too much \"}\" are ignored",                                // 1
    "Too much \")\" are ignored",                                // 2
    "\"interface\" / \"implementation\" in a program is ignored",  // 3
    "Relocation is no calculation -> ignored",                   // 4
};

// The final blank belongs to the text: NotSupportedYet joins the two parts directly, so "if" gives
// "not supported yet: if".
const std::string_view kNotSupportedYet = "not supported yet: ";

}  // namespace kv
