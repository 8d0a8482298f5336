# SPDX-License-Identifier: GPL-3.0-or-later
# The PDF engine, built from the distribution's source package of the version the
# distribution ships (its release tarball and its debian/ patches, kept in
# third_party/poppler) with our own patches on top. Only the core library is built, as a
# static library of position-independent code, and linked into our executables and the
# command line's shared library. Defines the interface target vorlix_poppler.
include(ExternalProject)
find_package(Threads REQUIRED)
pkg_check_modules(POPPLER_DEPS REQUIRED IMPORTED_TARGET freetype2 fontconfig libjpeg libopenjp2 lcms2 libpng zlib)

set(VORLIX_POPPLER_DIR ${PROJECT_SOURCE_DIR}/third_party/poppler)
set(VORLIX_POPPLER_PREFIX ${CMAKE_BINARY_DIR}/poppler)
# Ours, in the order they apply.
set(VORLIX_POPPLER_PATCHES ${VORLIX_POPPLER_DIR}/font-cache.patch ${VORLIX_POPPLER_DIR}/jbig2-bounds.patch
    ${VORLIX_POPPLER_DIR}/layout-line-gap.patch)

# Built with the compilers of the program. A sanitizer build instruments it too, with the
# same flags, and keeps its debugging information for the sanitizers' reports.
set(VORLIX_POPPLER_BUILD_TYPE Release)
set(VORLIX_POPPLER_FLAGS "")
if(VORLIX_ENGINE_SANITIZER_FLAGS)
  set(VORLIX_POPPLER_BUILD_TYPE RelWithDebInfo)
  list(JOIN VORLIX_ENGINE_SANITIZER_FLAGS " " VORLIX_POPPLER_FLAGS)
elseif(VORLIX_ENGINE_HARDENING_FLAGS)
  # A release build hardens the engine as it hardens the program (cmake/Hardening.cmake).
  list(JOIN VORLIX_ENGINE_HARDENING_FLAGS " " VORLIX_POPPLER_FLAGS)
endif()

# The patches reach the patch script as one argument: joined by '|', which the build turns
# back into the ';' of a list (LIST_SEPARATOR) once the command is split into arguments.
list(JOIN VORLIX_POPPLER_PATCHES "|" VORLIX_POPPLER_PATCH_LIST)

ExternalProject_Add(vorlix_poppler_build
  URL ${VORLIX_POPPLER_DIR}/poppler_22.12.0.orig.tar.xz
  LIST_SEPARATOR |
  URL_HASH SHA256=d9aa9cacdfbd0f8e98fc2b3bb008e645597ed480685757c3e7bc74b4278d15c0
  DOWNLOAD_EXTRACT_TIMESTAMP OFF
  PREFIX ${VORLIX_POPPLER_PREFIX}
  INSTALL_DIR ${VORLIX_POPPLER_PREFIX}/install
  PATCH_COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=<SOURCE_DIR>
                -DDEBIAN_TARBALL=${VORLIX_POPPLER_DIR}/poppler_22.12.0-2+deb12u3.debian.tar.xz
                "-DOUR_PATCHES=${VORLIX_POPPLER_PATCH_LIST}"
                -P ${PROJECT_SOURCE_DIR}/cmake/PopplerPatches.cmake
  # The distribution's build options, less everything but the core library.
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=${VORLIX_POPPLER_BUILD_TYPE}
             -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}
             -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
             "-DCMAKE_C_FLAGS=${VORLIX_POPPLER_FLAGS}"
             "-DCMAKE_CXX_FLAGS=${VORLIX_POPPLER_FLAGS}"
             -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
             -DCMAKE_INSTALL_LIBDIR=lib
             -DCMAKE_POSITION_INDEPENDENT_CODE=ON
             -DBUILD_SHARED_LIBS=OFF
             -DENABLE_UNSTABLE_API_ABI_HEADERS=ON
             -DENABLE_CMS=lcms2
             -DENABLE_LIBOPENJPEG=openjpeg2
             -DENABLE_DCTDECODER=libjpeg
             -DENABLE_UTILS=OFF -DENABLE_CPP=OFF -DENABLE_GLIB=OFF -DENABLE_GOBJECT_INTROSPECTION=OFF
             -DENABLE_QT5=OFF -DENABLE_QT6=OFF -DENABLE_LIBCURL=OFF -DENABLE_BOOST=OFF
             -DBUILD_GTK_TESTS=OFF -DBUILD_QT5_TESTS=OFF -DBUILD_QT6_TESTS=OFF -DBUILD_CPP_TESTS=OFF
             -DBUILD_MANUAL_TESTS=OFF
             -DWITH_TIFF=OFF -DWITH_NSS3=OFF -DWITH_Cairo=OFF -DWITH_GLIB=OFF -DWITH_GTK=OFF
             -DWITH_GObjectIntrospection=OFF -DENABLE_GPGME=OFF -DRUN_GPERF_IF_PRESENT=OFF
  BUILD_BYPRODUCTS <INSTALL_DIR>/lib/libpoppler.a
  LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_PATCH ON
  LOG_OUTPUT_ON_FAILURE ON
)

# A change of a patch unpacks the source afresh and applies them all again.
ExternalProject_Add_StepDependencies(vorlix_poppler_build download ${VORLIX_POPPLER_PATCHES}
  ${VORLIX_POPPLER_DIR}/poppler_22.12.0-2+deb12u3.debian.tar.xz ${PROJECT_SOURCE_DIR}/cmake/PopplerPatches.cmake)

add_library(vorlix_poppler INTERFACE)
add_dependencies(vorlix_poppler vorlix_poppler_build)
target_include_directories(vorlix_poppler SYSTEM INTERFACE ${VORLIX_POPPLER_PREFIX}/install/include/poppler)
target_link_libraries(vorlix_poppler INTERFACE ${VORLIX_POPPLER_PREFIX}/install/lib/libpoppler.a
                      PkgConfig::POPPLER_DEPS Threads::Threads)
