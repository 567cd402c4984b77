# Copies the UTF-8 text SOURCE to DESTINATION with a byte-order mark in front.
file(READ ${SOURCE} text)
string(ASCII 239 187 191 bom)
file(WRITE ${DESTINATION} "${bom}${text}")
