// Certificates are checked: a loopback HTTPS server with a certificate nobody vouches for is
// refused before anything is sent.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <httplib.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/net/Http.h"

namespace {

// A fresh key and a self-signed certificate for 127.0.0.1.
struct SelfSigned {
    SelfSigned() : key(EVP_RSA_gen(2048)), cert(X509_new()) {
        // The field counts from zero, so 2 means an X.509 version 3 certificate.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from now for an hour, so the dates give no reason for a refusal.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // The issuer is the certificate's own subject, so no authority stands behind it.
        X509_set_issuer_name(cert, name);
        // Signing comes last because the signature covers the fields set above; changing one
        // afterwards would invalidate it.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    // Both pointers are owned and freed by the destructor, so a copy would free them twice.
    SelfSigned(const SelfSigned&) = delete;
    SelfSigned& operator=(const SelfSigned&) = delete;

    EVP_PKEY* key;
    X509* cert;
};

TEST(HttpsTest, AServerWithAnUnvouchedCertificateIsRefused) {
    // Declared before the server, so the key and the certificate outlive it.
    SelfSigned identity;
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    std::atomic<int> requests{0};
    server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.set_content("{}", "application/json");
    });
    // Binding here, before the thread starts, makes the port known for the address and lets the
    // assertion below return with no thread left to join.
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    engine::net::HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(port) + "/config";
    request.timeout = std::chrono::milliseconds(1000);
    request.bearerToken = "never-sent";
    const auto response = engine::net::Perform(request);

    // Stopped and joined before the checks, so no handler can still be counting when `requests` is
    // read.
    server.stop();
    thread.join();
    EXPECT_EQ(response.failure, engine::net::HttpFailure::Tls) << response.error;
    // The word separates a rejected certificate from other TLS failures, such as a broken
    // handshake.
    EXPECT_NE(response.error.find("verification"), std::string::npos) << response.error;
    // The refusal comes during the handshake, before the request with its bearer token is written.
    EXPECT_EQ(requests.load(), 0);
}

}  // namespace
