// The counter note sent to the till, printed by the paper of notes sent to the
// till: the 48-column thermal roll, the A5 and A4 pages and the template page of
// "Nota balcão Fr3" as the drawing lists they leave on the print target (golden
// files), and a paper that prints nothing.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "common/UntFuncoesImpressao.h"
#include "platform/KvImpressoras.h"
#include "pos/CxBalcaoRegras.h"
#include "platform/KvRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "pos/tests/RecibosTeste.h"

namespace kvtest::recibos {
namespace {

class BalcaoNota : public Recibos {
protected:
  void SetUp() override {
    Recibos::SetUp();
    linhas_ = std::make_unique<LinhasEmpresaDoPrograma>(sessao_.Config);
    // The page notes: what reaches the printer (A5) and the A4 form's pages.
    kv::impressao::ServicoSaida saida;
    saida.imprime = [this](const kv::rel::Paginas& p, const kv::impressao::Impressora& i, int, int, int copias,
                           QString*) {
      impressora_ = i.Nome;
      paginas_ << QStringLiteral("x%1\n").arg(copias) + p.Listagem();
      return true;
    };
    kv::impressao::DefineServicoSaida(saida);
    DefineExecucaoFormularioFortes([this](std::shared_ptr<TFormularioImpressao> f, const QString& modo, int copias,
                                          const QString&) {
      f->Relatorio()->Prepare();
      paginas_ << QStringLiteral("modo %1 x%2\n").arg(modo).arg(copias) + f->Relatorio()->Pages().Listagem();
      f->FormClose();
    });
    p_.executa("delete from transito");
    p_.executa("delete from ittrans");
    p_.executa(
        "insert into transito (empresa,numero,cliente,vendedor,total,desconto,descontototal) values "
        "('LOJA','OR-00000007/A0','Maria Conceição','José Vendedor',57.5,5,5)");
    p_.executa(
        "insert into ittrans (empresa,numero,codigo,descricao,unidade,precovenda,qtde,desconto,acrescimo,vldesconto,"
        "total,tipo) values "
        "('LOJA','OR-00000007/A0','00001','Pão francês crocante','KG',12,2.5,0,0,0,30,'B'),"
        "('LOJA','OR-00000007/A0','00002','Café torrado e moído extra forte 500g','UN',27.5,1,0,0,0,27.5,'B')");
    estado_.Empresa = QStringLiteral("LOJA");
    estado_.Config.OrdemImpressao = QStringLiteral("codigo");
    estado_.Config.ObsOrcamento = QStringLiteral("Orçamento válido por 5 dias");
  }
  void TearDown() override {
    kv::impressao::DefineServicoSaida({});
    DefineExecucaoFormularioFortes({});
    Recibos::TearDown();
  }
  QString imprime(const QString& Papel) {
    limpaAlvos();
    paginas_.clear();
    sessao_.Config.EnviarCaixaPapel = Papel;
    NotaBalcao(sessao_, estado_, QStringLiteral("OR-00000007/A0"),
               QStringLiteral("R$ 57,50 -  05/03/2024 - F01 - DINHEIRO"), QStringLiteral(" José Vendedor"),
               QStringLiteral("3,5"), 57.5);
    QStringList tudo;
    for (const QStringList& d : kv::impressao::TelaGravadora::Documentos()) tudo << d << QStringLiteral("--");
    tudo << paginas_;
    return tudo.join(QLatin1Char('\n'));
  }
  EstadoBalcao estado_;
  QStringList paginas_;
  QString impressora_;  // where the last page went
  std::unique_ptr<LinhasEmpresaDoPrograma> linhas_;
};

TEST_F(BalcaoNota, TermicaDe48ColunasEA5DesenhamANota) {
  const QString termica = imprime(QStringLiteral(" Bobina térmica 48 colunas "));
  ASSERT_FALSE(termica.isEmpty());
  confereGolden(QStringLiteral("balcao_nota_termica48"), termica);
  const QString a5 = imprime(QStringLiteral("A5"));
  ASSERT_FALSE(a5.isEmpty());
  // Sum 62,50 = total 57,50 + discount 5,00.
  EXPECT_TRUE(a5.contains(QStringLiteral("62,50"))) << a5.toStdString();
  confereGolden(QStringLiteral("balcao_nota_a5"), a5);
  // The A4 note, the customer's CPF and no "Outros Desc." line hidden (a discount).
  const QString a4 = imprime(QStringLiteral("A4"));
  ASSERT_FALSE(a4.isEmpty());
  EXPECT_TRUE(a4.contains(QStringLiteral("123.456.789-09"))) << a4.toStdString();
  confereGolden(QStringLiteral("balcao_nota_a4"), a4);
}

// In Angola the A4 counter note gives its net total in dollars at the rate of
// the note's day: 57,50 at 5.
TEST_F(BalcaoNota, NotaA4EmAngolaDaOLiquidoEmDolar) {
  kvtest::GuardaGlobal angola{pais, QStringLiteral("ANGOLA")};
  p_.executa("insert into dolar (data,valor) values ('2024-03-01',5)");
  relogio();
  const QString a4 = imprime(QStringLiteral("A4"));
  const QRegularExpression dolar(QStringLiteral("QrDolar [^\"\\n]*\"([^\"]*)\""));
  EXPECT_EQ(dolar.match(a4).captured(1), QStringLiteral("11,50")) << a4.toStdString();
}

TEST_F(BalcaoNota, NotaBalcaoFr3PeloModeloDoProgramaSemOsItensRemovidos) {
  p_.executa(
      "insert into ittrans (empresa,numero,codigo,descricao,unidade,precovenda,qtde,desconto,acrescimo,vldesconto,"
      "total,tipo) values ('LOJA','OR-00000007/A0','00003','Item removido da nota','UN',5,1,0,0,0,5,'R')");
  p_.executa("update transito set observacoes='Entregar na obra' where numero='OR-00000007/A0'");
  // The page goes to the printer once, without a message (the program has the template).
  const QString fr3 = imprime(QStringLiteral("Nota balcão Fr3"));
  ASSERT_FALSE(fr3.isEmpty());
  EXPECT_TRUE(fr3.contains(QStringLiteral("Pão francês crocante"))) << fr3.toStdString();
  EXPECT_TRUE(fr3.contains(QStringLiteral("Entregar na obra"))) << fr3.toStdString();
  EXPECT_FALSE(fr3.contains(QStringLiteral("Item removido"))) << fr3.toStdString();
  confereGolden(QStringLiteral("balcao_nota_fr3"), fr3);
}

// The template note goes to the printer the program started on, though an
// earlier receipt made its own printer the default and the current one.
TEST_F(BalcaoNota, NotaBalcaoFr3NaImpressoraDaPartida) {
  kvtest::GuardaGlobal escolhida{IndiceImpressoraEscolhida};
  kv::impressao::DefineNomePadraoLocal(QStringLiteral("RECIBO"));
  VerificaImpressoraPadrao(QStringLiteral("LPT1"));
  ASSERT_EQ(kv::impressao::ImpressoraAtual().Nome, QStringLiteral("LPT1"));
  ASSERT_FALSE(imprime(QStringLiteral("Nota balcão Fr3")).isEmpty());
  EXPECT_EQ(impressora_, QStringLiteral("RECIBO"));
  kv::impressao::DefineNomePadraoLocal(QString());
}

// An item removed at the counter goes to the till with the note ("E", as a
// quotation's cancelled line captured at the counter does) and a line removed
// from the stored note ("R"): neither is in the note's total (57,50), so no
// paper lists it, where each printed it at its price; nor does the removed
// item weigh on the custom paper (2,5 kg of bread at 1 and 1 coffee at 0,5).
TEST_F(BalcaoNota, NenhumPapelListaOItemRemovido) {
  p_.executa(
      "insert into ittrans (empresa,numero,codigo,descricao,unidade,precovenda,qtde,desconto,acrescimo,vldesconto,"
      "total,tipo) values ('LOJA','OR-00000007/A0','00003','Item removido no balcao','UN',40,2,0,0,0,80,'E'),"
      "('LOJA','OR-00000007/A0','00004','Linha retirada da nota','UN',9,1,0,0,0,9,'R')");
  p_.executa(
      "insert into estoque (empresa,codigo,descricao,peso) values ('LOJA','00001','Pão',1),('LOJA','00002','Café',0.5),"
      "('LOJA','00003','Removido',10),('LOJA','00004','Retirada',10)");
  for (const char* papel : {"Bobina térmica 48 colunas", "Bobina térmica Fr3", "A5", "A4", "Personalizado",
                            "Nota balcão Fr3"}) {
    SCOPED_TRACE(papel);
    const QString nota = imprime(QString::fromUtf8(papel));
    ASSERT_FALSE(nota.isEmpty());
    // By code or by description, as the paper prints its items.
    EXPECT_TRUE(nota.contains(QStringLiteral("00001")) || nota.contains(QStringLiteral("francês")))
        << nota.toStdString();
    for (const char* fora : {"00003", "00004", "removido", "retirada"})
      EXPECT_FALSE(nota.contains(QLatin1String(fora))) << fora << "\n" << nota.toStdString();
    EXPECT_FALSE(nota.contains(QStringLiteral("80,00"))) << nota.toStdString();
  }
  const QRegularExpression peso(QStringLiteral("QrPEso [^\"\\n]*\"([^\"]*)\""));
  EXPECT_EQ(peso.match(imprime(QStringLiteral("Personalizado"))).captured(1), QStringLiteral("3"));
}

// The note as the counter sends it to the till keeps its discount in desconto
// alone (descontototal is never written on a counter note). Both rolls tell
// that discount beside the total, as the A5 and A4 pages do, where they gave
// the total alone, under items worth more, with no discount said.
TEST_F(BalcaoNota, RolosDaNotaEnviadaMostramSeuDesconto) {
  p_.executa("update transito set descontototal=null where numero='OR-00000007/A0'");
  const QRegularExpression desconto(QStringLiteral("Desconto[^\\n]*5,00"));
  for (const char* papel : {"Bobina térmica 48 colunas", "Bobina térmica Fr3"}) {
    SCOPED_TRACE(papel);
    const QString nota = imprime(QString::fromUtf8(papel));
    ASSERT_FALSE(nota.isEmpty());
    EXPECT_TRUE(nota.contains(desconto)) << nota.toStdString();
  }
  EXPECT_TRUE(
      imprime(QStringLiteral("Bobina térmica 48 colunas")).contains(QStringLiteral("Desconto: 5,00   Total : 57,50")));
}

// Goods given back through the counter's exchange reach the till with the note
// as kind "T" (the till takes them as given back): the roll marks the cake as
// an exchange beside the goods bought under the net total, where it listed it
// as one more item bought (the roll template and the pages too); and the custom
// paper weighs only what leaves with the note (2,5 kg of bread at 1 and 1
// coffee at 0,5), not the cake brought back.
TEST_F(BalcaoNota, MercadoriaDevolvidaNaNotaNaoPassaPorComprada) {
  p_.executa(
      "insert into ittrans (empresa,numero,codigo,descricao,detalhada,unidade,precovenda,qtde,desconto,acrescimo,"
      "vldesconto,total,tipo) values ('LOJA','OR-00000007/A0','00009','Bolo de cenoura','Bolo de cenoura','UN',20,1,0,"
      "0,0,20,'T')");
  p_.executa("update ittrans set detalhada=descricao where numero='OR-00000007/A0'");
  p_.executa("update transito set total=37.5,desconto=0,descontototal=0 where numero='OR-00000007/A0'");
  p_.executa(
      "insert into estoque (empresa,codigo,descricao,peso) values ('LOJA','00001','Pão',1),('LOJA','00002','Café',0.5),"
      "('LOJA','00009','Bolo',10)");
  const QString rolo = imprime(QStringLiteral("Bobina térmica 48 colunas"));
  EXPECT_TRUE(rolo.contains(QStringLiteral("|[TROCA] Bolo de ceno|"))) << rolo.toStdString();
  const QString modelo = imprime(QStringLiteral("Bobina térmica Fr3"));
  EXPECT_TRUE(modelo.contains(QStringLiteral("\"[TROCA] Bolo de cenoura\""))) << modelo.toStdString();
  EXPECT_FALSE(modelo.contains(QStringLiteral("[TROCA] Pão"))) << modelo.toStdString();
  for (const char* papel : {"Nota balcão Fr3", "A5", "A4"}) {
    SCOPED_TRACE(papel);
    const QString pagina = imprime(QString::fromUtf8(papel));
    EXPECT_TRUE(pagina.contains(QStringLiteral("\"[TROCA] Bolo de cenoura"))) << pagina.toStdString();
    EXPECT_FALSE(pagina.contains(QStringLiteral("[TROCA] Pão"))) << pagina.toStdString();
  }
  const QRegularExpression peso(QStringLiteral("QrPEso [^\"\\n]*\"([^\"]*)\""));
  EXPECT_EQ(peso.match(imprime(QStringLiteral("Personalizado"))).captured(1), QStringLiteral("3"));
}

TEST_F(BalcaoNota, PapelSemLayoutNaoImprime) {
  for (const char* papel : {" A5", "Bobina 7 cm", "Bematech - MP4200", ""}) {
    EXPECT_TRUE(imprime(QString::fromUtf8(papel)).isEmpty()) << papel;
    EXPECT_TRUE(trabalhos(QStringLiteral("recibo")).isEmpty()) << papel;
  }
}

}  // namespace
}  // namespace kvtest::recibos
