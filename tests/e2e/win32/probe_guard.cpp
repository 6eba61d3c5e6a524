// Probe command that runs the binding's fault guard on a body that faults in one way or another.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/host.h"
#include "tests/e2e/win32/probe.h"

namespace {

// ---- bodies for the fault guard ----

volatile int* volatile nowhere = nullptr;
volatile int hundred = 100;
volatile int zero = 0;
volatile int finished = 0;

void Plain(void*) { finished = 1; }
void ReadNull(void*) {
    std::printf("read=%d\n", *nowhere);
    finished = 1;
}
void WriteNull(void*) {
    *nowhere = 1;
    finished = 1;
}
void DivideByZero(void*) {
    std::printf("quotient=%d\n", hundred / zero);
    finished = 1;
}
void DebugOutput(void*) {
    OutputDebugStringA("probe: a line on the debugger channel\n");
    finished = 1;
}
void CaughtException(void*) {
    try {
        throw std::runtime_error("inside");
    } catch (const std::exception&) {
        finished = 1;
    }
}
void ThrowOut(void*) { throw std::runtime_error("out of the body"); }
void Breakpoint(void*) {
    DebugBreak();
    finished = 1;
}
void InnerFault(void*) {
    std::printf("inner=%d\n", HostRunGuarded(WriteNull, nullptr));
    finished = 1;
}
DWORD WINAPI FaultingThread(void*) {
    *nowhere = 2;
    return 0;
}
void FaultOnAnotherThread(void*) {
    HANDLE thread = CreateThread(nullptr, 0, FaultingThread, nullptr, 0, nullptr);
    WaitForSingleObject(thread, 10000);
    finished = 1;
}

// Reserved address space without memory behind it: touching it faults.
volatile char* ReservedPage() {
    static void* const page = VirtualAlloc(nullptr, 4096, MEM_RESERVE, PAGE_READWRITE);
    return static_cast<volatile char*>(page);
}

// A system library that probes memory handles the fault it causes inside its own frame.
void LibraryHandled(void*) {
    std::printf("bad=%d\n", IsBadReadPtr(const_cast<char*>(ReservedPage()), 4) ? 1 : 0);
    finished = 1;
}

// An injected library's own first-chance handler, which commits reserved memory when it is first
// touched and lets the faulting instruction run again. Asked after any handler set before it.
LONG CALLBACK CommitOnTouch(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record->NumberParameters < 2) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    void* const address = reinterpret_cast<void*>(record->ExceptionInformation[1]);
    if (address != ReservedPage()) return EXCEPTION_CONTINUE_SEARCH;
    VirtualAlloc(address, 4096, MEM_COMMIT, PAGE_READWRITE);
    return EXCEPTION_CONTINUE_EXECUTION;
}
void LibraryVectored(void*) {
    AddVectoredExceptionHandler(0, CommitOnTouch);
    ReservedPage()[0] = 42;
    std::printf("value=%d\n", ReservedPage()[0]);
    finished = 1;
}

void Report(const char* label, void (*body)(void*)) {
    finished = 0;
    const int guarded = HostRunGuarded(body, nullptr);
    std::printf("%sguarded=%d\n%sfinished=%d\n", label, guarded, label, finished);
    std::fflush(stdout);
}

}  // namespace

int RunGuardCase(const char* name) {
    struct Case {
        const char* name;
        void (*body)(void*);
    };
    static const Case cases[] = {
        {"plain", Plain},
        {"read-null", ReadNull},
        {"write-null", WriteNull},
        {"divide-by-zero", DivideByZero},
        {"debug-output", DebugOutput},
        {"caught-exception", CaughtException},
        {"breakpoint", Breakpoint},
        {"nested", InnerFault},
        {"other-thread", FaultOnAnotherThread},
        {"library-handled", LibraryHandled},
        {"library-vectored", LibraryVectored},
    };
    for (const Case& c : cases) {
        if (std::strcmp(c.name, name) == 0) {
            Report("", c.body);
            return 0;
        }
    }
    if (std::strcmp(name, "again") == 0) {
        // A guard that has been used is as good as new.
        Report("first_", ReadNull);
        Report("second_", WriteNull);
        Report("third_", Plain);
        return 0;
    }
    if (std::strcmp(name, "fault-after") == 0 || std::strcmp(name, "thrown-through") == 0) {
        // Once a guard is over, a fault is the system's business again.
        if (name[0] == 'f') {
            Report("", Plain);
        } else {
            try {
                HostRunGuarded(ThrowOut, nullptr);
            } catch (const std::exception&) {
                std::printf("caught=1\n");
            }
        }
        std::fflush(stdout);
        *nowhere = 3;
        std::printf("survived=1\n");
        return 0;
    }
    std::printf("unknown case %s\n", name);
    return 2;
}

