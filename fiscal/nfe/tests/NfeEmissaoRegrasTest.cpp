// The issuing's rules without a database: the dispatch by emission form, the
// send's errors, the backup file's status, the safe file names, the receivable
// renumbered, the correction letter's sequence, the accountant's names.
#include <gtest/gtest.h>

#include "fiscal/nfe/NfeEmissaoRegras.h"

namespace {

using namespace nfetela;

// Form 2 is the one value here tried with both settings of the flag: with scan it dispatches to
// Scan, without it to Nada. Forms 1, 3 and 8 also give Nada, so a form with no sending path must
// not fall through to Online.
TEST(EmissaoRegras, DespachoPorFormaDeEmissao) {
  const struct {
    int forma;
    bool scan;
    DespachoEmissao d;
  } casos[] = {{0, false, DespachoEmissao::Online}, {5, false, DespachoEmissao::Online},
               {6, false, DespachoEmissao::Online}, {7, false, DespachoEmissao::Online},
               {4, false, DespachoEmissao::Fsda},   {2, true, DespachoEmissao::Scan},
               {2, false, DespachoEmissao::Nada},   {1, false, DespachoEmissao::Nada},
               {3, false, DespachoEmissao::Nada},   {8, false, DespachoEmissao::Nada}};
  for (const auto& c : casos) EXPECT_EQ(DespachoDaForma(c.forma, c.scan), c.d) << c.forma;
}

// The state code is matched without regard to case or surrounding blanks: "rj" gives 5 and " am "
// gives 6. The name then follows from the form alone, 5 for SVCAN and 6 for SVCRS.
TEST(EmissaoRegras, ContingenciaVirtualDoEstado) {
  const struct {
    const char* uf;
    int forma;
    const char* nome;
  } casos[] = {{"SP", 5, "SVCAN"}, {"rj", 5, "SVCAN"}, {"RS", 5, "SVCAN"}, {"MG", 5, "SVCAN"},
               {"PR", 6, "SVCRS"}, {"BA", 6, "SVCRS"}, {"GO", 6, "SVCRS"}, {" am ", 6, "SVCRS"}};
  for (const auto& c : casos) {
    EXPECT_EQ(FormaContingenciaDoEstado(QString::fromLatin1(c.uf)), c.forma) << c.uf;
    // The name is asked for the table's form, not for the form computed above, so a wrong state
    // mapping fails only the first check.
    EXPECT_EQ(NomeContingencia(c.forma), QString::fromLatin1(c.nome)) << c.uf;
  }
}

// The lines beginning with TAG: become the explanation; the heading with its count and the closing
// "Linha 1" line are dropped. The item comes from nItem in the tag path, so the emit alert, which
// has no det, is told by its field alone.
TEST(EmissaoRegras, RecusaDoLeiauteNomeiaItemECampo) {
  const QString erro = QStringLiteral(
      "Falha na validação dos dados da nota: 12\r\n"
      "TAG:<infNFe><det nItem=\"2\"><imposto><ICMS><ICMS00> ID:N12/CST(Código da Situação Tributária) - Nenhum valor "
      "informado.\r\n"
      "TAG:<infNFe><emit> ID:C17/IE(Inscrição Estadual) - Nenhum valor informado.\r\n"
      "Linha 1: Elemento 'CST': valor inválido");
  // The second argument labels items by their nItem: 2 finds "0001 - Refrigerante", which goes in
  // brackets after "Item 2".
  const QString m = ExplicaRecusaEsquema(erro, {{2, QStringLiteral("0001 - Refrigerante")}});
  EXPECT_EQ(m, QStringLiteral("A nota não foi aceita pelo leiaute da NF-e, corrija:\r\n"
                              "Item 2 [0001 - Refrigerante], campo CST (Código da Situação Tributária): nenhum valor "
                              "informado.\r\n"
                              "campo IE (Inscrição Estadual): nenhum valor informado."));
  // An error without the writer's alerts is told as it is.
  EXPECT_EQ(ExplicaRecusaEsquema(QStringLiteral("Rejeição: 999"), {}), QStringLiteral("Rejeição: 999"));
}

// The class is taken from the error's text. The number 100253 does not settle it: with "uso
// denegado" it is a denial, with other words it is Outro. The secure channel message, which
// carries no number, shares the class Devolucao.
TEST(EmissaoRegras, ErrosDoEnvio) {
  EXPECT_EQ(ClasseErroEnvio(QStringLiteral("999-Rejeição 100245")), ErroEnvio::Devolucao);
  EXPECT_EQ(ClasseErroEnvio(QStringLiteral("no Secure Channel Support")), ErroEnvio::Devolucao);
  EXPECT_EQ(ClasseErroEnvio(QStringLiteral("100253 uso denegado")), ErroEnvio::Denegacao);
  EXPECT_EQ(ClasseErroEnvio(QStringLiteral("100253 outra")), ErroEnvio::Outro);
  EXPECT_EQ(ClasseErroEnvio(QStringLiteral("204-Rejeição: Duplicidade de NF-e")), ErroEnvio::Duplicidade);
  for (int c : {110, 205, 301, 302}) EXPECT_TRUE(NotaDenegada(c));
  for (int c : {100, 204, 303}) EXPECT_FALSE(NotaDenegada(c));
  // The paired entry's company, found by the entry's number in the exit's observation.
  const struct {
    // The company is what stands before the entry's number inside the brackets, and it may hold
    // spaces: "[FILIAL 2 EI-00000012]" gives "FILIAL 2". An empty number still finds it, and in
    // the last row the earlier bracket [PD-00000003] must be passed over.
    const char* obs;
    const char* numero;
    const char* empresa;
  } pares[] = {
      {"Transferência [FILIAL 2 EI-0001]", "", "FILIAL 2"},
      {"Transferido Para [FILIAL 2 EI-00000012] em 20/12/2026", "EI-00000012", "FILIAL 2"},
      {"Transferido Para [LEITERIA EI-00000012] em 20/12/2026", "EI-00000012", "LEITERIA"},
      {"convertido de [PD-00000003]\r\nTransferido Para [LOJA 2 EI-00000005] em 20/12/2026", "EI-00000005", "LOJA 2"},
  };
  for (const auto& c : pares)
    EXPECT_EQ(EmpresaDoPar(QString::fromUtf8(c.obs), QString::fromLatin1(c.numero)), QString::fromUtf8(c.empresa))
        << c.obs;
}

// The status comes from cStat and the environment from tpAmb, in whichever order the tags stand.
// Without tpAmb the environment stays empty. 150 counts as 100 and 151 as 101, while 204 falls
// back to pending.
TEST(EmissaoRegras, EstadoDoArquivoDeBackup) {
  const struct {
    const char* xml;
    const char* estado;
    const char* ambiente;
  } casos[] = {{"<tpAmb>2</tpAmb>\n<cStat>100</cStat>", "Autorizado", "Homologação"},
               {"<cStat>102</cStat>\n<tpAmb>1</tpAmb>", "Inutilizada", "Produção"},
               {"<cStat>101</cStat>", "Cancelada", ""},
               {"<cStat>110</cStat>", "Denegada", ""},
               {"<cStat>150</cStat>", "Autorizado", ""},
               {"<cStat>151</cStat>", "Cancelada", ""},
               {"<cStat>205</cStat>", "Denegada", ""},
               {"<cStat>204</cStat>", "Pendente Autorização", ""}};
  for (const auto& c : casos) {
    const EstadoBackup e = EstadoDoBackup(QString::fromUtf8(c.xml));
    EXPECT_EQ(e.Autorizacao, QString::fromUtf8(c.estado)) << c.xml;
    EXPECT_EQ(e.Ambiente, QString::fromUtf8(c.ambiente)) << c.xml;
  }
}

TEST(EmissaoRegras, ImpressaoContingenciaENomesSeguros) {
  for (const char* a : {"Autorizado", "Cancelada", "FSDA", "DPEC"}) EXPECT_TRUE(ImprimeSemPerguntar(QString::fromLatin1(a)));
  for (const char* a : {"Pendente Autorização", "SVCRS", ""}) EXPECT_FALSE(ImprimeSemPerguntar(QString::fromUtf8(a)));
  // FSDA and DPEC are in both groups: they print without a question and still wait to be sent.
  // SVCRS is in neither.
  for (const char* a : {"FSDA", "DPEC", "NFCEOFFLINE"}) EXPECT_TRUE(PendenteDeContingencia(QString::fromLatin1(a)));
  for (const char* a : {"Autorizado", "SVCRS", ""}) EXPECT_FALSE(PendenteDeContingencia(QString::fromLatin1(a)));
  EXPECT_EQ(ProtocoloDpec(QStringLiteral(" 123 "), QStringLiteral("01/12/2026 10:00")), "123 01/12/2026 10:00");
  // Without the registration's date there is no protocol at all, rather than the bare number.
  EXPECT_EQ(ProtocoloDpec(QStringLiteral("123"), QString()), "");
  // Only what must be absent is checked (separators, "..", colon), so the replacement characters
  // may change without breaking this.
  for (const char* n : {"../../etc/passwd", "a/b\\c", "..\\x", "c:x"}) {
    const QString r = NomeArquivoSeguro(QString::fromLatin1(n));
    EXPECT_FALSE(r.contains(u'/') || r.contains(u'\\') || r.contains(QLatin1String("..")) || r.contains(u':')) << n;
  }
}

TEST(EmissaoRegras, CartaCancelamentoEContador) {
  EXPECT_EQ(ProximaSequenciaCarta(0), 1);
  EXPECT_EQ(ProximaSequenciaCarta(19), 20);
  // The limit starts at exactly 20, so it matters which value a caller passes. With 19 letters
  // stored, the next sequence is 20 and meets the limit, while the stored 19 does not.
  EXPECT_FALSE(LimiteCartas(19));
  EXPECT_TRUE(LimiteCartas(20));
  // The advice begins with a full stop because it is made to follow another message; other codes
  // give an empty text, so it can be appended without a test.
  EXPECT_EQ(AvisoDataHoraEvento(578), ". Ajuste a data/hora do sistema.");
  EXPECT_EQ(AvisoDataHoraEvento(135), "");
  EXPECT_EQ(ResultadoCartaCorrecao(QStringLiteral("<cStat>135</cStat>")), "Enviada com sucesso");
  EXPECT_EQ(ResultadoCartaCorrecao(QStringLiteral("<cStat>573</cStat>")), "Falha ao enviar");
  EXPECT_EQ(ContadorCartaCorrecao(QString(1000, u'x')), "Preenchido: 1000 caraceteres.");
  EXPECT_TRUE(ContadorMotivo(QString(14, u'x')).endsWith(QStringLiteral("Não atingiu o mínimo obrigatório de 15")));
  // Seven digits, a line break and seven digits make 15, so the break counts towards the minimum.
  EXPECT_TRUE(ContadorMotivo(QStringLiteral("1234567\n1234567")).endsWith(QStringLiteral("já foi atingindo")));
  EXPECT_EQ(DocumentoRenumerado(QStringLiteral("VN-00000010-F01"), QStringLiteral("VN-00000099")),
            "VN-00000099-F01");
  EXPECT_EQ(DocumentoRenumerado(QStringLiteral("VN-00000010"), QStringLiteral("VN-00000099")), "VN-00000099");
  // All that follows the movement's number is carried over, so a three-digit instalment such as
  // "-F100" is not cut to two digits.
  EXPECT_EQ(DocumentoRenumerado(QStringLiteral("VN-00000010-F100"), QStringLiteral("VN-00000099")),
            "VN-00000099-F100");
}

TEST(EmissaoRegras, NomesDaExportacaoDoContador) {
  // A fixed moment with one-digit parts shows the zero padding: 5 March at 14:07:09 becomes
  // 05-03-2026_140709.
  const QDateTime agora(QDate(2026, 3, 5), QTime(14, 7, 9));
  EXPECT_EQ(NomeZipContabilidade(true, true, QStringLiteral("LOJA 1"), agora), "Notas_NFe_NFCe_LOJA_1_05-03-2026_140709.zip");
  EXPECT_EQ(NomeZipContabilidade(false, true, QStringLiteral("LOJA"), agora), "Notas_NFCe_LOJA_05-03-2026_140709.zip");
  EXPECT_EQ(NomeZipContabilidade(true, false, QStringLiteral("../x"), agora).contains(u'/'), false);
  // Unlike the zip's name, the folder puts the company in lower case and the year before the
  // month.
  EXPECT_EQ(PastaContabilidade(QStringLiteral("LOJA"), QDate(2026, 3, 31)), "loja/2026_03");
  EXPECT_EQ(TiposContabilidade(true, true), "NFE,NFC");
  EXPECT_EQ(TiposContabilidade(false, true), "NFC");
  // With nothing marked, the adjustment turns on both kinds and their separation, so an export
  // never starts with no kind chosen.
  MarcasContabilidade m{false, false, false};
  m = AjustaMarcasContabilidade(m);
  EXPECT_TRUE(m.NFe && m.NFCe && m.Separar);
  // With only the middle mark off, both kinds must come out on; Separar is not checked here.
  m = AjustaMarcasContabilidade({true, false, true});
  EXPECT_TRUE(m.NFe && m.NFCe);
}

}  // namespace
