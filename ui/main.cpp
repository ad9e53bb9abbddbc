// Starts Tarvello.
int main() { return 0; }
