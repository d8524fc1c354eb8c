# The content library reader: decryption, file readers, topic questions, image names (rules).
wf_glob(WF_CONTENT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/file_reader)
wf_app_library(wf_content RULES SOURCES ${WF_CONTENT_SOURCES} DEPS wf_records)
# The content key and IV are compile definitions of this library only; never log them.
target_compile_definitions(wf_content PRIVATE WF_CONTENT_KEY="${WF_CONTENT_KEY}" WF_CONTENT_IV="${WF_CONTENT_IV}")
# OpenSSL's libcrypto is loaded when the first file is decrypted, not linked: its headers only,
# and the file name the loader asks the system for.
wf_system_library_name(WF_CRYPTO_LIBRARY ${OPENSSL_CRYPTO_LIBRARY} libcrypto-3-x64.dll)
target_include_directories(wf_content PRIVATE ${OPENSSL_INCLUDE_DIR})
target_compile_definitions(wf_content PRIVATE WF_CRYPTO_LIBRARY="${WF_CRYPTO_LIBRARY}")
