# Finds gemmi, the header-only CIF reader, and the PEGTL headers its parser
# includes, as the imported target Gemmi::Gemmi.
find_path(Gemmi_INCLUDE_DIR gemmi/cif.hpp)
find_path(Gemmi_PEGTL_INCLUDE_DIR tao/pegtl.hpp)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Gemmi
  REQUIRED_VARS Gemmi_INCLUDE_DIR Gemmi_PEGTL_INCLUDE_DIR
  REASON_FAILURE_MESSAGE
    "reading CIF files needs gemmi's headers (gemmi/cif.hpp) and PEGTL's (tao/pegtl.hpp): \
on Debian install gemmi-dev and tao-pegtl-dev, or run scripts/ensure-deps.sh")

if(Gemmi_FOUND AND NOT TARGET Gemmi::Gemmi)
  add_library(Gemmi::Gemmi INTERFACE IMPORTED)
  set_target_properties(Gemmi::Gemmi PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${Gemmi_INCLUDE_DIR};${Gemmi_PEGTL_INCLUDE_DIR}")
endif()
mark_as_advanced(Gemmi_INCLUDE_DIR Gemmi_PEGTL_INCLUDE_DIR)
