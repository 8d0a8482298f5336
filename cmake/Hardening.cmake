# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian builds its packages with, in Release and RelWithDebInfo builds: checked
# buffer functions, stack protector, format-string errors, a read-only relocation table
# resolved at start, position-independent executables. Sanitizer builds go without: the
# sanitizers check more than these and some of the checks get in their way. Our targets get
# the flags through vorlix_options; the engine built here gets the compile flags through
# VORLIX_ENGINE_HARDENING_FLAGS (see cmake/BundledPoppler.cmake), as it is a static library
# linked into our programs.
set(VORLIX_ENGINE_HARDENING_FLAGS)
if(NOT (VORLIX_ASAN OR VORLIX_TSAN))
  # -U first: a compiler that defines its own level would otherwise warn of a redefinition.
  set(_flags -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
  set(_hardened $<CONFIG:Release,RelWithDebInfo>)
  target_compile_options(vorlix_options INTERFACE $<${_hardened}:${_flags}>)
  target_link_options(vorlix_options INTERFACE $<${_hardened}:LINKER:-z,relro LINKER:-z,now>)
  # Executables link with -pie (CMAKE_POSITION_INDEPENDENT_CODE is on for every target).
  include(CheckPIESupported)
  check_pie_supported()
  if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
    set(VORLIX_ENGINE_HARDENING_FLAGS ${_flags})
  endif()
  unset(_flags)
  unset(_hardened)
endif()
