// The restricted browser's rules without a window: how a typed or listed address
// is read, which addresses the listed sites let through, the tabs' addresses.
#include <gtest/gtest.h>

#include "common/WebRegras.h"

namespace {

TEST(WebRegras, TypedAndListedAddressesAreReadAsWebAddressesOnly) {
  const struct {
    const char* texto;
    const char* endereco;  // empty: no web address
  } casos[] = {
      {"www.banco.com.br", "http://www.banco.com.br"},
      {"  https://portal.gov.br/inicio?x=1  ", "https://portal.gov.br/inicio?x=1"},
      {"HTTPS://Portal.GOV.br", "https://portal.gov.br"},
      {"localhost:8080/a.html", "http://localhost:8080/a.html"},
      {"127.0.0.1:8000", "http://127.0.0.1:8000"},
      {"", ""},
      {"   ", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"ftp://arquivos.com.br", ""},
      {"mailto:ana@loja.com.br", ""},
      {"http://", ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(NormalizaEndereco(QString::fromUtf8(c.texto)).toString(), QString::fromUtf8(c.endereco)) << c.texto;
}

TEST(WebRegras, ListedSitesLetThroughTheirHostsAndSubdomainsOnly) {
  SitesPermitidos sites;
  ASSERT_TRUE(sites.Adiciona(QStringLiteral("www.banco.com.br")));
  ASSERT_TRUE(sites.Adiciona(QStringLiteral("https://portal.gov.br/inicio")));
  ASSERT_TRUE(sites.Adiciona(QStringLiteral("127.0.0.1:8080")));
  // The xn-- name is the ASCII form of the açougue host below, so both spellings have to meet in
  // one form.
  ASSERT_TRUE(sites.Adiciona(QStringLiteral("http://xn--aougue-wua.com.br")));
  const struct {
    const char* endereco;
    bool permite;
  } casos[] = {
      {"http://www.banco.com.br/conta", true},
      {"https://banco.com.br", true},
      {"https://internet.banco.com.br/login", true},
      {"http://WWW.BANCO.COM.BR./", true},
      {"http://portal.gov.br:8443/x", true},
      {"http://127.0.0.1:9999/", true},
      {"http://açougue.com.br/", true},
      {"http://banco.com.br.outro.com/", false},
      {"http://meubanco.com.br/", false},
      {"http://www.banco.com.br@outro.com/", false},
      {"https://gov.br/", false},
      {"http://127.0.0.2/", false},
      {"file:///home/ana/banco.com.br", false},
      {"ftp://www.banco.com.br/", false},
      {"about:blank", false},
  };
  // Whole labels are matched from the right, so meubanco does not pass for banco, and a listed
  // subdomain does not open its parent. What stands before an @ is a user name, not the host.
  for (const auto& c : casos) EXPECT_EQ(sites.Permite(QUrl(QString::fromUtf8(c.endereco))), c.permite) << c.endereco;
}

TEST(WebRegras, WithoutWebAddressesNothingIsLetThrough) {
  SitesPermitidos sites;
  EXPECT_FALSE(sites.Adiciona(QStringLiteral("file:///etc")));
  EXPECT_FALSE(sites.Adiciona(QString()));
  EXPECT_TRUE(sites.Vazio());
  // An empty list must close everything, not mean that there is no limit.
  EXPECT_FALSE(sites.Permite(QUrl(QStringLiteral("http://www.banco.com.br"))));
}

TEST(WebRegras, TheListIsOneAddressALine) {
  // Both kinds of line end are taken; lines are trimmed, and blank or repeated ones are dropped,
  // the first of two keeping its place.
  EXPECT_EQ(LinhasDeSites(QStringLiteral("www.a.com.br\r\n\r\n  www.b.com.br \n\nwww.a.com.br\n")),
            QStringList({QStringLiteral("www.a.com.br"), QStringLiteral("www.b.com.br")}));
  EXPECT_TRUE(LinhasDeSites(QStringLiteral(" \r\n ")).isEmpty());
}

TEST(WebRegras, OnlyASupervisorWithTheRightTypesAddresses) {
  const struct {
    bool direito;
    const char* tipo;
    bool navega, digita;
  } casos[] = {
      {true, "SUPERVISOR", true, true},
      {true, "OPERADOR", true, false},
      {true, "", true, false},
      {false, "SUPERVISOR", false, false},
  };
  for (const auto& c : casos) {
    // The right alone decides Navega; Digita needs the right and the type SUPERVISOR together.
    const ModoNavegador m = ModoDoUsuario(c.direito, QString::fromUtf8(c.tipo));
    EXPECT_EQ(m.Navega, c.navega) << c.tipo;
    EXPECT_EQ(m.Digita, c.digita) << c.tipo;
  }
}

TEST(WebRegras, TheFirstAddressOfATabIsItsHomeAndLaterOnesItsCurrent) {
  EnderecosNavegador e;
  EXPECT_EQ(e.Selecao(1), QString());
  e.Abriu(1, QStringLiteral("www.a.com.br"));
  EXPECT_EQ(e.Inicial(1), QStringLiteral("www.a.com.br"));
  EXPECT_EQ(e.Selecao(1), QStringLiteral("www.a.com.br"));
  e.Abriu(1, QStringLiteral("www.b.com.br"));
  // Replaces the second address as the current one. Selecao gives the current address when there
  // is one, otherwise the first.
  e.Abriu(1, QStringLiteral("www.c.com.br"));
  EXPECT_EQ(e.Inicial(1), QStringLiteral("www.a.com.br"));
  EXPECT_EQ(e.Atual(1), QStringLiteral("www.c.com.br"));
  EXPECT_EQ(e.Selecao(1), QStringLiteral("www.c.com.br"));
  // Each tab keeps its own; a tab out of the nine keeps nothing.
  EXPECT_EQ(e.Selecao(2), QString());
  // Tabs run from 1 to 9, so both 10 and 0 are ignored without an error.
  e.Abriu(10, QStringLiteral("www.d.com.br"));
  e.Abriu(0, QStringLiteral("www.d.com.br"));
  EXPECT_EQ(e.Selecao(10), QString());
  EXPECT_EQ(e.Selecao(0), QString());
}

}  // namespace
