#pragma once

#include "platform/export.h"

/// The command-line parser of the process. A program binds options to its variables and then has its arguments
/// parsed. Letter case does not matter in names, and `/` may stand for `-`.
///
///     -v  -v+  -v-          1, 1 and 0
///     -n 5  -x=-2.5         integers as in C (0x1f, 017); a value that begins with - or / needs the =
///     -s word  -s="a ""b"""  two quotes stand for one
///     -a[2]=7               an element of an array
///     -?  ?  -help          print the table of options
///     @list.txt             the arguments in a file
///
/// Everything else, a malformed option included, is a plain word. Nothing is synchronised.
extern "C" {

/// Each returns the number of options registered so far: 0 for a null name or when memory runs out, and -1 for an
/// empty name or a negative count. The target must outlive the parsing; the description may be null.
PELLANOR_EXPORT int CL_Int(const char* name, int* target, const char* description);
PELLANOR_EXPORT int CL_IntArray(const char* name, int* target, int count, const char* description);
PELLANOR_EXPORT int CL_Double(const char* name, double* target, const char* description);
PELLANOR_EXPORT int CL_DoubleArray(const char* name, double* target, int count, const char* description);
/// A text in the target is null or comes from malloc. The parser frees one that it replaces, the caller the last.
PELLANOR_EXPORT int CL_String(const char* name, char** target, const char* description);
PELLANOR_EXPORT int CL_StringArray(const char* name, char** target, int count, const char* description);

/// Parses every element, argv[0] too, each on its own: an option and its value must share one. Returns argc.
PELLANOR_EXPORT int CL_ArgvArgc(int argc, char** argv);
/// Parses the whole text and returns its end.
PELLANOR_EXPORT char* CL_Param(char* text);
/// Parses up to the first blank that follows an option or a word, and returns the rest.
PELLANOR_EXPORT char* CL_Param_Space(char* text);
/// Parses the name as if it followed an @: 1 when the file was opened, otherwise 0.
PELLANOR_EXPORT int CL_File(const char* file_name);

/// 1 when the option is registered and was given.
PELLANOR_EXPORT int CL_assigned(const char* name);
/// The number of plain words.
PELLANOR_EXPORT int CL_argc();
/// Forgets the options and the plain words.
PELLANOR_EXPORT void CL_Free();
}
