/* Tentatively defines one C global integer, which starts at zero without an initializer. */
int b;
