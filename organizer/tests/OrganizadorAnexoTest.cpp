// The attachments' rules: the stored name by the row's own key, the fetch folder,
// who may remove, and the FTP settings check.
#include <gtest/gtest.h>

#include "organizer/OrganizadorAnexo.h"

namespace {

TEST(OrganizadorAnexo, NomeEPastaDoAnexo) {
  // Two attachments of one activity get two names.
  EXPECT_EQ(NomeAnexoAtividade("AT-00000012/a0", 7), "AT00000012" "07");
  EXPECT_NE(NomeAnexoAtividade("AT-00000012/a0", 7), NomeAnexoAtividade("AT-00000012/a0", 8));
  EXPECT_EQ(PastaRecebidoAnexo("Padaria São João", "AT-00000012/a0", "ANA"),
            "\\orvanta\\anexo\\recebido\\padaria sao joao_at-00000012a0_ana");
}

TEST(OrganizadorAnexo, SoRemetenteOuCriadorRemovem) {
  struct Caso {
    const char* apelido;
    bool aceito;
  } casos[] = {{"ANA", true}, {"d'avila", true}, {"BETO", false}};
  for (const Caso& c : casos) {
    const QString r = RecusaRemocaoAnexo(c.apelido, "ANA", "D'AVILA");
    EXPECT_EQ(r.isEmpty(), c.aceito) << c.apelido;
  }
  EXPECT_EQ(RecusaRemocaoAnexo("BETO", "ANA", "RUI"),
            "BETO só quem pode remover esse arquivo é [ANA] ou [RUI] que é o responsável pelo atendimento !!!");
}

TEST(OrganizadorAnexo, ConfiguracaoFtpIncompleta) {
  EXPECT_TRUE(RecusaFtpAnexo("ANA", "ftp.loja", "/anexos", "loja", "s").isEmpty());
  for (int vazio = 0; vazio < 4; ++vazio) {
    QStringList v{"ftp.loja", "/anexos", "loja", "s"};
    v[vazio] = " ";
    EXPECT_TRUE(RecusaFtpAnexo("ANA", v[0], v[1], v[2], v[3]).startsWith("ANA, defina primeiro na configuração de FTP"))
        << vazio;
  }
}

}  // namespace
