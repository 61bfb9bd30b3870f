// Keeps the game library non-empty until the flow sources land.
namespace splice {}
