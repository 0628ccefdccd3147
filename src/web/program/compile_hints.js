//# allFunctionsCalledOnLoad
// Put before the program's script (--extern-pre-js): nearly every function of
// the script runs while the program starts, so the comment above asks the
// browser to compile them all at once while the script downloads, away from
// the page's thread, instead of one by one on the page's thread when each is
// first called (the magic comment of V8's explicit compile hints).
