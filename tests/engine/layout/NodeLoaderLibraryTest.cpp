/*
 * Checks the registry that maps class names to node loaders, both as a separate object and as the
 * shared instance. Ownership is watched through reference counts: registering adds one reference,
 * and replacing or purging gives it back.
 */
#include "layout/NodeLoaderLibrary.h"

#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "layout/LayerLoader.h"
#include "layout/NodeLoader.h"

namespace {

using layout_test::LogCapture;

TEST(NodeLoaderLibraryTest, RegistersLooksUpReplacesAndUnregistersRetainingTheLoaders) {
    ox::RefPtr<ox::NodeLoaderLibrary> library(ox::NodeLoaderLibrary::library());
    ox::RefPtr<ox::NodeLoader> first(ox::LayerLoader::loader());
    ox::RefPtr<ox::NodeLoader> second(ox::LayerLoader::loader());
    // Taken while the local RefPtr already holds the loader, so later counts differ only by what
    // the library adds.
    unsigned int before = first->getReferenceCount();

    library->registerNodeLoader("KivShopScene", first);
    EXPECT_EQ(first->getReferenceCount(), before + 1);
    EXPECT_EQ(library->getNodeLoader("KivShopScene"), first.get());
    EXPECT_EQ(library->getNodeLoader("kivshopscene"), nullptr);  // names are verbatim
    EXPECT_EQ(library->getNodeLoader("KivShopLayer"), nullptr);

    // A name that is taken gets the new loader: the old one is released and the size stays 1.
    library->registerNodeLoader("KivShopScene", second);
    EXPECT_EQ(library->getNodeLoader("KivShopScene"), second.get());
    EXPECT_EQ(first->getReferenceCount(), before);
    EXPECT_EQ(library->size(), 1u);

    library->registerNodeLoader("KivTipsCtrl", first);
    library->unregisterNodeLoader("KivShopScene");
    EXPECT_FALSE(library->hasNodeLoader("KivShopScene"));
    library->unregisterNodeLoader("KivNeverThere");
    EXPECT_TRUE(library->hasNodeLoader("KivTipsCtrl"));

    library->purge();
    EXPECT_EQ(library->size(), 0u);
    EXPECT_EQ(first->getReferenceCount(), before);
}

TEST(NodeLoaderLibraryTest, RefusesAnEmptyNameOrANullLoaderWithALine) {
    ox::RefPtr<ox::NodeLoaderLibrary> library(ox::NodeLoaderLibrary::library());
    LogCapture log;
    library->registerNodeLoader("", ox::NodeLoader::loader());
    library->registerNodeLoader("KivTipsCtrl", nullptr);
    EXPECT_EQ(library->size(), 0u);
    // One error line for each of the two refused calls.
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST(NodeLoaderLibraryTest, SharedLibraryLivesUntilPurged) {
    ox::NodeLoaderLibrary* shared = ox::NodeLoaderLibrary::getInstance();
    EXPECT_EQ(ox::NodeLoaderLibrary::getInstance(), shared);
    ox::RefPtr<ox::NodeLoader> loader(ox::NodeLoader::loader());
    shared->registerNodeLoader("KivTabController", loader);
    // Read after registering, so it includes the library's reference, which the purge must give
    // back.
    unsigned int held = loader->getReferenceCount();

    ox::NodeLoaderLibrary::purgeSharedLibrary();
    EXPECT_EQ(loader->getReferenceCount(), held - 1);
    // Asking again after a purge brings up a library without the old entry. The purge that follows
    // clears it, so nothing leaks into other tests.
    EXPECT_FALSE(ox::NodeLoaderLibrary::getInstance()->hasNodeLoader("KivTabController"));
    ox::NodeLoaderLibrary::purgeSharedLibrary();
    ox::NodeLoaderLibrary::purgeSharedLibrary();  // twice is harmless
}

}  // namespace
