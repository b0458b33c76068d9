# SPDX-License-Identifier: MIT
# A JDK for the JNI host bridge and its test: javac, the JNI headers and the
# VM library. FindJNI looks under JAVA_HOME; without it, it is derived from
# javac (<home>/bin/javac). Sets QCHEF_JNI_FOUND when the headers and the VM
# library were found.
find_program(QCHEF_JAVAC javac)
set(QCHEF_JNI_FOUND FALSE)
if(QCHEF_JAVAC)
  if(NOT DEFINED ENV{JAVA_HOME})
    file(REAL_PATH "${QCHEF_JAVAC}" _qchef_javac_real)
    cmake_path(GET _qchef_javac_real PARENT_PATH _qchef_java_bin)
    cmake_path(GET _qchef_java_bin PARENT_PATH _qchef_java_home)
    set(ENV{JAVA_HOME} "${_qchef_java_home}")
  endif()
  find_package(Java COMPONENTS Development)
  find_package(JNI COMPONENTS JVM)
  if(Java_Development_FOUND AND JAVA_JVM_LIBRARY AND JAVA_INCLUDE_PATH)
    set(QCHEF_JNI_FOUND TRUE)
  endif()
endif()
