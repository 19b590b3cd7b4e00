/*
 * Hands out the shared lamp object through a function-local cache.
 */
namespace kvshading
{

std::shared_ptr<PanelLight> PanelLight::getSharedInstance()
{
    static SharedInstanceCache<PanelLight> cache;
    return cache.get();
}

} // namespace kvshading
