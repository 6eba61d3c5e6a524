// The fault guard around the saver's main work. It decides last: a fault that a frame on the way
// handles (a system library probing memory, an injected library with its own handler) is that
// frame's business and never comes here. Only a hardware fault that nothing handled reaches the
// process's top-level filter, which the system's unhandled-exception filter consults when no
// debugger takes the fault; if it happened inside a guarded body of this thread, the body is
// abandoned and the guard reports it. Everything else goes on to the filter that was there
// before (the runtime's) and so to the system's usual end of the process.
//
// GCC has no __try/__except, so the filter leaves the faulting body with a builtin long jump.
// Each thread keeps its own chain of guards, so a fault on another thread is never taken for one
// of ours.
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

LPTOP_LEVEL_EXCEPTION_FILTER earlierFilter = nullptr;

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* info) {
    if (IsHardwareFault(info->ExceptionRecord->ExceptionCode)) {
        Guard* guard = static_cast<Guard*>(TlsGetValue(guardSlot));
        if (guard) {
            TlsSetValue(guardSlot, guard->outer);
            __builtin_longjmp(guard->jump, 1);
        }
    }
    return earlierFilter ? earlierFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

int HostRunGuarded(void (*body)(void*), void* context) {
    // Set at the first guard, after the runtime's start-up has set its own, which it then follows.
    [[maybe_unused]] static const bool filterSet = [] {
        earlierFilter = SetUnhandledExceptionFilter(OnUnhandledException);
        return true;
    }();
    if (guardSlot == TLS_OUT_OF_INDEXES) {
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
