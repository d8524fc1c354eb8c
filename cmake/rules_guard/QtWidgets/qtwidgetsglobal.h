// On the include path of the rules libraries only: they link Qt Core and Concurrent (and D-Bus,
// for the reminders), never Widgets. Whatever includes this wants a widget header in a rules
// library.
#error "a rules library includes a Qt Widgets header; move the widget code to a library that draws"
