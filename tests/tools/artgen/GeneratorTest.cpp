// How the generator treats its output folder: it says why it cannot write and then leaves no
// manifest, and a rerun tidies away only the pictures it no longer makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "Generator.h"
#include "Icons.h"
#include "Shapes.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

// Gives a valid 8 by 8 picture with an empty copies list, so a test can change one field, such as
// draw, width or copies, and know that this field alone causes the failure.
Picture Dot(std::string path) {
    return {std::move(path), 8, 8, [](cairo_t* cr) {
                Circle(cr, 4, 4, 3);
                SetRgb(cr, kWhite);
                cairo_fill(cr);
            }, {}};
}

// Each test gets a new folder holding a regular file called blocker. A path that leads through
// blocker cannot be created as a folder, which forces write errors without touching permissions.
class GeneratorFailures : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        root_ = fs::temp_directory_path() / ("nf_artgen_fail_" + std::to_string(::getpid()));
        // Clears what an aborted run with the same process id may have left, since such a run
        // never reaches TearDown.
        fs::remove_all(root_);
        fs::create_directories(root_);
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement.
        std::ofstream(root_ / "blocker") << "a file where a folder is needed";
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

struct FailureCase {
    const char* name;
    Pictures pictures;
    // "." stands for the test's folder itself, while "blocker/out" leads through the regular file.
    const char* target;      // the output folder, inside the test's folder
    const char* mentioned;   // what the error message must name
    bool refusedUpFront;     // an invalid catalogue: nothing is drawn at all
};

TEST_F(GeneratorFailures, ReportTheReasonAndWriteNoManifest) {
    Picture failing = Dot("b.png");
    // The message thrown here has no path in it, yet the case expects "b.png: pen broke", so the
    // generator has to add the picture's path.
    failing.draw = [](cairo_t*) { throw std::runtime_error("pen broke"); };
    Picture copyIntoFile = Dot("c.png");
    copyIntoFile.copies = {"blocker/c.png"};
    const FailureCase cases[] = {
        {"folder under a file", {Dot("a.png"), Dot("sub/x.png")}, "blocker/out", "blocker", false},
        {"picture under a file", {Dot("blocker/x.png")}, ".", "blocker", false},
        {"copy under a file", {copyIntoFile}, ".", "blocker/c.png", false},
        {"drawing throws", {Dot("a.png"), failing}, "drawing", "b.png: pen broke", false},
        {"path listed twice", {Dot("a.png"), Dot("a.png")}, "twice", "a.png", true},
        {"copy repeats a path", {Dot("a.png"), [] { Picture p = Dot("b.png"); p.copies = {"a.png"}; return p; }()},
         "copy", "a.png", true},
        {"zero size", {[] { Picture p = Dot("z.png"); p.width = 0; return p; }()}, "size", "z.png: bad picture size 0x8",
         false},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = root_ / c.target;
        try {
            Generate(c.pictures, out, 1);
            // Records a failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentioned), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(out / kManifestName));
        // The cases share one root_, so each refused case has an output folder of its own. An
        // a.png drawn by another case can then not be mistaken for one drawn here.
        if (c.refusedUpFront) {
            EXPECT_FALSE(fs::exists(out / "a.png"));
        }
    }
}

TEST_F(GeneratorFailures, RerunsTidyOnlyTheirOwnPicturesAndFailuresDropTheManifest) {
    const fs::path out = root_ / "out";
    fs::create_directories(out / "Sounds");
    // A file the generator did not make, in the folder it writes to; it must outlive the rerun.
    std::ofstream(out / "Sounds" / "shot.wav") << "not a picture";
    Generate({Dot("a.png"), Dot("dir/b.png")}, out, 1);
    ASSERT_TRUE(fs::exists(out / "dir" / "b.png"));
    Generate({Dot("a.png")}, out, 1);
    EXPECT_TRUE(fs::exists(out / "a.png"));
    EXPECT_FALSE(fs::exists(out / "dir" / "b.png"));
    EXPECT_TRUE(fs::exists(out / "Sounds" / "shot.wav"));

    Picture failing = Dot("c.png");
    failing.draw = [](cairo_t*) { throw std::runtime_error("pen broke"); };
    // The earlier runs used the same folder, so this one must also get rid of a manifest that was
    // there before it started.
    EXPECT_THROW(Generate({Dot("a.png"), failing}, out, 1), std::runtime_error);
    EXPECT_FALSE(fs::exists(out / kManifestName)) << "a failed run must not leave the old manifest behind";
}

TEST(Icons, UnknownNameIsAnErrorNotABlankIcon) {
    EXPECT_TRUE(HasIcon("Gold"));
    // "Golden" starts with a known name, so a lookup by prefix would be caught.
    EXPECT_FALSE(HasIcon("Golden"));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(s);
    // EXPECT_THROW catches the exception and lets the test go on, so the cairo objects below are
    // still released.
    EXPECT_THROW(DrawIcon(cr, "Golden"), std::invalid_argument);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

}  // namespace
}  // namespace artgen
