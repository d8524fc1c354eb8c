// On the include path of the rules libraries only: they link Qt Core and Concurrent (and D-Bus,
// for the reminders), never Gui. Whatever includes this wants a GUI header in a rules library.
#error "a rules library includes a Qt Gui header; move the drawing code to a library that draws"
