// The shared bulk outputs: rows of labels side by side, the column count a
// workstation may hold, and the e-mail list file with its name checks.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "customers/MalaDirRegras.h"

namespace {

TEST(MalaDirRegras, LinhasDeEtiquetas) {
  QStringList dez;
  for (int i = 1; i <= 10; ++i) dez << QString::number(i);
  const QList<QStringList> l = LinhasDeEtiquetas(dez, 3);
  ASSERT_EQ(l.size(), 4);
  EXPECT_EQ(l[3], (QStringList{"10", "", ""}));
  EXPECT_EQ(LinhasDeEtiquetas(dez.mid(0, 7), 3).size(), 3);
  EXPECT_TRUE(LinhasDeEtiquetas(dez, 0).isEmpty());  // never loops on an unconfigured workstation
  for (int c : {0, 7, -1}) EXPECT_FALSE(ChecaColunasEtiqueta(c).isEmpty()) << c;
  for (int c : {1, 6}) EXPECT_TRUE(ChecaColunasEtiqueta(c).isEmpty()) << c;
}

TEST(MalaDirRegras, ArquivoDaListaDeEmail) {
  QTemporaryDir pasta;
  const QStringList e = EntradasListaEmail("ANA", "a@x.com") + EntradasListaEmail("BETO", "b@x.com");
  ArquivoListaEmail r = GravaListaEmail("Clientes", e, true, pasta.path());
  ASSERT_TRUE(r.Gravado) << r.Erro.toStdString();
  EXPECT_EQ(r.Nome, "Clientes.txt");
  QFile f(pasta.filePath("txt/Clientes.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "ANA<a@x.com>;\r\nBETO<b@x.com>;\r\n");
  for (const char* nome : {"../x", "a/b", "a\\b", "  "}) {
    SCOPED_TRACE(nome);
    r = GravaListaEmail(nome, e, false, pasta.path());
    EXPECT_FALSE(r.Gravado);
  }
  EXPECT_FALSE(QFile::exists(pasta.filePath("x.txt")));
}

TEST(MalaDirRegras, CadaEnderecoDoCampoEUmaEntrada) {
  // The registers keep two or more addresses separated by ";": each is an entry
  // of its own, where "ANA<a@x.com;b@y.com>;" reached the mail program.
  const struct {
    const char* email;
    QStringList entradas;
  } casos[] = {{"a@x.com", {"ANA<a@x.com>;"}},
               {"a@x.com;b@y.com", {"ANA<a@x.com>;", "ANA<b@y.com>;"}},
               {" a@x.com ; b@y.com ;", {"ANA<a@x.com>;", "ANA<b@y.com>;"}},
               {" ; ", {}},
               {"", {}}};
  for (const auto& c : casos) EXPECT_EQ(EntradasListaEmail("ANA", QString::fromLatin1(c.email)), c.entradas) << c.email;
}

}  // namespace
