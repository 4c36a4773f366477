// The alternative references of a product: the ordered refusals, the window
// that adds and deletes them under the user's rights, and the till that finds
// the product by a reference added there.
#include <gtest/gtest.h>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "db/KvConnect.h"
#include "platform/gui/KvDialogoGui.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "tests/support/KvConexaoCopiasTeste.h"
#include "products/EstReferenciaRegras.h"
#include "products/gui/EstReferencia.h"
#include "products/tests/CaixaProdutoTeste.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvDireitosTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

// Seeds product "10" with a supplier barcode and the reference R1, plus product B2 in company
// FILIAL with neither, so a test can collide with a code, a supplier code or a reference and still
// have a product free of references.
class ReferenciaTest : public EstoqueTeste {
protected:
  void SetUp() override {
    // The base set-up runs first because the statements below need its connection and product
    // table.
    EstoqueTeste::SetUp();
    p.executa("delete from estoquereferencia");
    produto("10", 5, "codigofornecedor='7891234567895'");
    p.executa(
        "insert into estoque (empresa,codigo,descricao,unidade,tipoproduto,ativo,precovenda,codigofornecedor) values "
        "('FILIAL','B2','Outro','UN','Produto','S',3,'')");
    // A reference points at the product's recno, not its code, so the row is selected from
    // estoque, after the product is inserted.
    p.executa(
        "insert into estoquereferencia (id_estoque,codigobarra) select recno,'R1' from estoque where codigo='10'");
    // Both rights are granted by default; a test of missing rights clears the list before it opens
    // the window.
    kvtest::DireitosDoLogado() = QStringList{"estreferenciaincluir", "estreferenciaexcluir"};
  }
  QString recno() const { return valor("select recno from estoque where codigo='10'"); }
  QStringList referencias() const { return linhas("select codigobarra from estoquereferencia order by codigobarra"); }
  // As a member this is built before SetUp replaces the rights and destroyed after the test body,
  // so it spans each change a test makes to them.
  GuardaGlobal direitos{kvtest::DireitosDoLogado()};
};

// The empty text is what tells acceptance: tipo is "ERRO" for an accepted code too, and "OK" just
// for a repeated reference. The last case carries a quote, which must not break the search for
// duplicates.
TEST_F(ReferenciaTest, RecusasEmOrdem) {
  const QString r1 = valor("select recno from estoquereferencia where codigobarra='R1'");
  // Here recno is the reference row being saved, empty for a new one. R1 with an empty recno is a
  // duplicate; with r1's own recno it is accepted, since the row does not clash with itself.
  const struct {
    QString codigo, recno, texto, tipo;
  } casos[] = {
      {"  ", "", "Ana, código não pode ficar em branco !!!", "ERRO"},
      // A product code of another company is refused too.
      {"B2", "", "Ana, código já existe no cadastro de estoque impossivel incluir !!!", "ERRO"},
      {"7891234567895", "", "Ana, já existe um código de fornecedor cadastrado no estoque impossivel incluir !!!",
       "ERRO"},
      {"R1", "", "Ana, código já existe !!!", "OK"},
      // The row itself stored again.
      {"R1", r1, "", "ERRO"},
      {"O'R", "", "", "ERRO"},
  };
  for (const auto& c : casos) {
    // Declared inside the loop so a tipo left by the previous case cannot satisfy this one.
    QString tipo;
    EXPECT_EQ(RecusaReferencia(SessaoDoPrograma(), c.codigo, c.recno, recno(), &tipo), c.texto) << c.codigo.toStdString();
    EXPECT_EQ(tipo, c.tipo) << c.codigo.toStdString();
  }
}

// The refusals look on the session's shared database and name its user,
// whatever the program holds: a reference only that connection sees (its own
// copy of the table) is repeated there, the one only the program's sees is not.
TEST_F(ReferenciaTest, RecusasSeguemASessao) {
  ConexaoComCopias outra({"estoquereferencia"});
  outra.executa("update estoquereferencia set codigobarra='R9'");
  // The session is copied before the program's state is turned around below; taken afterwards it
  // would no longer name Ana.
  SessaoPrograma sessao = SessaoDoPrograma();
  sessao.Rede = outra.conexao();
  ProgramaAoContrario contrario;
  QString tipo;
  EXPECT_EQ(RecusaReferencia(sessao, "R9", "", recno(), &tipo), "Ana, código já existe !!!");
  EXPECT_EQ(tipo, "OK");
  // R1 became R9 in the copy alone, so the program's own table still holds R1 and a search there
  // would refuse it.
  EXPECT_EQ(RecusaReferencia(sessao, "R1", "", recno(), &tipo), "");
  EXPECT_EQ(RecusaReferencia(sessao, " ", "", recno(), &tipo), "Ana, código não pode ficar em branco !!!");
}

// The steps are queued before the window opens and run inside it. Three saves are tried on one
// inserted row: blank and R1 are refused, CX-REF is stored, which gives two messages and takes the
// count from 1 to 2.
TEST_F(ReferenciaTest, IncluiPelaJanelaEOCaixaAchaOProduto) {
  p.roteiro.janela({comoJanela<TEstoqueReferencia>([](TEstoqueReferencia* j) {
                      EXPECT_EQ(j->windowTitle(), " Referência associada a Produto 10");
                      EXPECT_EQ(j->EdtQtde->text(), "1");
                      EXPECT_TRUE(j->BtIncluir->isEnabled());
                    }),
                    pressiona("BtIncluir"), pressiona("BtSalvar"),
                    comoJanela<TEstoqueReferencia>([](TEstoqueReferencia* j) {
                      // The refused blank leaves the row in insertion, so the next code is typed
                      // into it without pressing BtIncluir again.
                      ASSERT_EQ(j->Referencia.State(), dsInsert);
                      j->Referencia.FieldByName("codigobarra")->SetAsString("R1");
                    }),
                    pressiona("BtSalvar"), comoJanela<TEstoqueReferencia>([](TEstoqueReferencia* j) {
                      j->Referencia.FieldByName("codigobarra")->SetAsString("CX-REF");
                    }),
                    pressiona("BtSalvar"), comoJanela<TEstoqueReferencia>([](TEstoqueReferencia* j) {
                      EXPECT_EQ(j->Referencia.State(), dsBrowse);
                      EXPECT_EQ(j->EdtQtde->text(), "2");
                    }),
                    pressiona("BtSaida")});
  AbreReferenciasEstoque(recno(), "Produto 10");
  EXPECT_EQ(textos(), (QStringList{"Ana, código não pode ficar em branco !!!", "Ana, código já existe !!!"}));
  EXPECT_EQ(linhas("select codigobarra,id_estoque from estoquereferencia order by codigobarra"),
            (QStringList{"CX-REF|" + recno(), "R1|" + recno()}));
  EXPECT_TRUE(EntraNoCaixa(p, "CX-REF")) << textos().join(" | ").toStdString();
  // The item keeps the reference that was read, CX-REF, as its supplier code, not the product's
  // own 7891234567895.
  EXPECT_EQ(linhas("select codigo,codigofornecedor from " + itens()), QStringList{"10|CX-REF"});
}

// A reference edited in the window: a code in use is refused and the row keeps
// what is stored; a free one is written in the same row.
TEST_F(ReferenciaTest, EdicaoRecusaCodigoEmUsoEGravaNaMesmaLinha) {
  // Read before the edit, so the last check can tell an update of this row from a deletion
  // followed by an insertion.
  const QString r1 = valor("select recno from estoquereferencia where codigobarra='R1'");
  // The lambda keeps just the pointer and runs later, so Codigo must outlive this call; the string
  // literals passed do.
  const auto muda = [](const char* Codigo) {
    return comoJanela<TEstoqueReferencia>([Codigo](TEstoqueReferencia* j) {
      j->Referencia.Edit();
      j->Referencia.FieldByName("codigobarra")->SetAsString(Codigo);
    });
  };
  p.roteiro.janela({muda("7891234567895"), pressiona("BtSalvar"), comoJanela<TEstoqueReferencia>([](TEstoqueReferencia* j) {
                      EXPECT_EQ(j->Referencia.State(), dsEdit);
                      // Drops the refused code and ends the edit, so the next muda starts from the
                      // stored R1.
                      j->Referencia.Cancel();
                    }),
                    muda("R5"), pressiona("BtSalvar"), comoJanela<TEstoqueReferencia>([](TEstoqueReferencia* j) {
                      EXPECT_EQ(j->Referencia.State(), dsBrowse);
                      EXPECT_EQ(j->Referencia.FieldByName("codigobarra")->AsString(), "R5");
                    }),
                    pressiona("BtSaida")});
  AbreReferenciasEstoque(recno(), "Produto 10");
  EXPECT_EQ(textos(),
            QStringList{"Ana, já existe um código de fornecedor cadastrado no estoque impossivel incluir !!!"});
  EXPECT_EQ(linhas("select recno,codigobarra from estoquereferencia"), QStringList{r1 + "|R5"});
}

// The answers are used in order: NAO keeps R2, SIM deletes it. Both questions name R2, which shows
// that the first press neither deleted the row nor moved the cursor.
TEST_F(ReferenciaTest, ExcluiPerguntandoEEscFecha) {
  p.executa("insert into estoquereferencia (id_estoque,codigobarra) select recno,'R2' from estoque where codigo='10'");
  p.roteiro.responde("NAO");
  p.roteiro.responde("SIM");
  p.roteiro.janela({comoJanela<TEstoqueReferencia>(
                        [](TEstoqueReferencia* j) { ASSERT_TRUE(j->Referencia.Locate("codigobarra", "R2")); }),
                    pressiona("BtExcluir"), pressiona("BtExcluir"),
                    comoJanela<TEstoqueReferencia>([](TEstoqueReferencia* j) { EXPECT_EQ(j->EdtQtde->text(), "1"); }),
                    foca("Dbg"), tecla(Qt::Key_Escape)});
  AbreReferenciasEstoque(recno(), "Produto 10");
  EXPECT_EQ(textos(), (QStringList{"Ana, deseja excluir [R2] ?", "Ana, deseja excluir [R2] ?"}));
  EXPECT_EQ(referencias(), QStringList{"R1"});
}

// The single message comes from the direct Delete. Insert and Down on a one-row grid, where Down
// past the last row could append, must add neither a row nor a message.
TEST_F(ReferenciaTest, SemDireitoNaoIncluiNemPelaGrade) {
  kvtest::DireitosDoLogado().clear();
  p.roteiro.janela({comoJanela<TEstoqueReferencia>([](TEstoqueReferencia* j) {
                      EXPECT_FALSE(j->BtIncluir->isEnabled());
                      EXPECT_FALSE(j->BtExcluir->isEnabled());
                      // Past the disabled button, on the dataset itself.
                      EXPECT_ANY_THROW(j->Referencia.Delete());
                    }),
                    foca("Dbg"), tecla(Qt::Key_Insert), tecla(Qt::Key_Down), tecla(Qt::Key_Down),
                    comoJanela<TEstoqueReferencia>([](TEstoqueReferencia* j) {
                      EXPECT_EQ(j->Referencia.State(), dsBrowse);
                      EXPECT_EQ(j->Referencia.RecordCount(), 1);
                    }),
                    pressiona("BtSaida")});
  AbreReferenciasEstoque(recno(), "Produto 10");
  EXPECT_EQ(referencias(), QStringList{"R1"});
  EXPECT_EQ(textos(), QStringList{"Ana, você não tem direito a excluir referências !!!"});
}


// A reference typed for a product that 12 deletes before a0 saves it (a
// product with no reference may be deleted): the save is refused and no
// reference is left naming no product.
TEST_F(ReferenciaTest, ProdutoExcluidoEmOutraEstacaoNaoGanhaReferencia) {
  DuasEstacoes e(p.amb);
  // B2 has no reference, and its recno must be read before the other station deletes the product.
  const QString b2 = valor("select recno from estoque where codigo='B2'");
  TZQuery r(e.A.Rede.get());
  r.SQL.SetText("select * from estoquereferencia where id_estoque=" + b2);
  r.Open();
  r.Append();
  r.FieldByName("id_estoque")->SetAsString(b2);
  r.FieldByName("codigobarra")->SetAsString("R7");
  // The deletion falls between typing and saving, so the save itself has to notice that the
  // product is gone.
  e.B.executa("delete from estoque where recno=" + b2);
  QString tipo;
  EXPECT_EQ(GravaReferencia(SessaoDoPrograma(), &r, &tipo),
            "Ana, o produto desta referência foi excluído em outra estação: nada foi gravado !!!");
  EXPECT_EQ(tipo, "ERRO");
  EXPECT_EQ(referencias(), QStringList{"R1"});
}

}  // namespace
}  // namespace kvtest
