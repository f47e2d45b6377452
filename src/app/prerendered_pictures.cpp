// The library that carries the window's pictures drawn at build time; its only content is
// the resource added to it in CMake, which Qt links into every program that links this.
