// The fault guard around the saver's main work. A hardware fault inside a guarded body is
// offered to the system's unhandled-exception filter; when the filter says the fault is handled
// the body is abandoned and the guard reports it. Other exceptions (debugger output, C++
// exceptions, breakpoints) are none of the guard's business and pass on untouched.
//
// GCC has no __try/__except, so a vectored handler decides and a builtin long jump leaves the
// faulting body. Each thread keeps its own chain of guards, so a fault on another thread is never
// taken for one of ours.
#include <windows.h>

#include "platform/host.h"

namespace {

struct Guard {
    void* jump[5];  // __builtin_setjmp's buffer: frame, resume address, stack
    Guard* outer;
};

const DWORD guardSlot = TlsAlloc();

bool IsHardwareFault(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
    case EXCEPTION_NONCONTINUABLE_EXCEPTION:
        return true;
    default:
        return false;
    }
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* info) {
    // The code is looked at first: debugger output raises an exception on every line, and the
    // thread's last error must survive that untouched.
    if (!IsHardwareFault(info->ExceptionRecord->ExceptionCode)) return EXCEPTION_CONTINUE_SEARCH;
    Guard* guard = static_cast<Guard*>(TlsGetValue(guardSlot));
    if (!guard) return EXCEPTION_CONTINUE_SEARCH;

    // Unlinked while the filter decides: a fault inside the filter itself is not this guard's.
    TlsSetValue(guardSlot, guard->outer);
    const LONG verdict = UnhandledExceptionFilter(info);
    if (verdict == EXCEPTION_EXECUTE_HANDLER) __builtin_longjmp(guard->jump, 1);
    TlsSetValue(guardSlot, guard);
    return verdict == EXCEPTION_CONTINUE_EXECUTION ? EXCEPTION_CONTINUE_EXECUTION : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

int HostRunGuarded(void (*body)(void*), void* context) {
    static const PVOID handler = AddVectoredExceptionHandler(1, OnException);
    if (guardSlot == TLS_OUT_OF_INDEXES || !handler) {
        body(context);  // no guard to be had: the system's own handling applies
        return 1;
    }

    // The link is undone however the body ends: normally, by the jump back here, or by a C++
    // exception passing through, which must not leave a guard pointing into a dead frame.
    struct Link {
        Guard guard{};
        Link() { guard.outer = static_cast<Guard*>(TlsGetValue(guardSlot)); }
        ~Link() { TlsSetValue(guardSlot, guard.outer); }
    } link;
    if (__builtin_setjmp(link.guard.jump)) return 0;
    TlsSetValue(guardSlot, &link.guard);
    body(context);
    return 1;
}
