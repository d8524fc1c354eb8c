# The content library reader: decryption, file readers, topic questions, image names (rules).
wf_glob(WF_CONTENT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../support/file_reader)
wf_app_library(wf_content RULES SOURCES ${WF_CONTENT_SOURCES} DEPS wf_records PRIVATE_DEPS OpenSSL::Crypto)
# The content key and IV are compile definitions of this library only; never log them.
target_compile_definitions(wf_content PRIVATE WF_CONTENT_KEY="${WF_CONTENT_KEY}" WF_CONTENT_IV="${WF_CONTENT_IV}")
