// Runs every registered juce::UnitTest (the vesk module's) and fails on any failure.
#include <vesk/vesk.h>

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;

    juce::UnitTestRunner runner;
    runner.setAssertOnFailure (false);
    runner.runAllTests();

    if (runner.getNumResults() == 0)
    {
        std::cerr << "no unit tests were registered\n";
        return 1;
    }

    int failures = 0;
    for (int i = 0; i < runner.getNumResults(); ++i)
        failures += runner.getResult (i)->failures;

    return failures == 0 ? 0 : 1;
}
