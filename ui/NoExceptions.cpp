// The C++ run-time's exception support, left out of quenthra.exe.
//
// The program catches no exception: errors are values, and the only ones
// the standard library could throw here (memory exhausted, a length beyond
// max_size, a bad index) end it as an uncaught exception would, in abort().
// The program's own code is compiled without exceptions; these definitions
// stand in for the library's throwing helpers, its operator new and its
// terminate handler, so that the link pulls in none of what throwing needs:
// the unwinder, the exception classes with the strings they hold, the
// demangler and printf behind the verbose terminate handler, and the thread
// library those keep their state in. That was more than half the program.
//
// Only quenthra.exe is built from this file; the tests, which catch what
// their checks throw, keep the library's own.
#include <cstddef>
#include <cstdlib>

void* operator new(std::size_t size) {
  // As the library's operator new, a request for nothing gets a unique
  // pointer; without a new handler, failure ends the program.
  if (void* block = std::malloc(size != 0 ? size : 1)) {
    return block;
  }
  std::abort();
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t) noexcept { std::free(block); }

// The helpers the standard headers call where they would throw; each is
// declared by the library as never returning.
namespace std {

[[noreturn]] void __throw_bad_alloc() { std::abort(); }
[[noreturn]] void __throw_bad_array_new_length() { std::abort(); }
[[noreturn]] void __throw_bad_function_call() { std::abort(); }
[[noreturn]] void __throw_length_error(const char*) { std::abort(); }
[[noreturn]] void __throw_logic_error(const char*) { std::abort(); }
[[noreturn]] void __throw_out_of_range(const char*) { std::abort(); }
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
[[noreturn]] void __throw_invalid_argument(const char*) { std::abort(); }

}  // namespace std

namespace __gnu_cxx {

// The library's default terminate handler names the exception, demangling
// its type and printing it to a console the program does not have.
[[noreturn]] void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
