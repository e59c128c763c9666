#pragma once
// Registers the windows of the product classes and set products (the class
// tree, the class-wide price percentages, the set editor); start-up calls it
// once. The product list opens them by these names.
namespace ProductClassForms {
void Register();
}
