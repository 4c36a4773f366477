// The contract window driven as a clerk would: the models' list, the refusals,
// model 4 over the customer's last sale with that sale's own instalments, and
// the customer's document kind by the digits of his CGC.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/core/FrmVariaveis.h"
#include "customers/ContratoRegras.h"
#include "customers/gui/KvContrato.h"
#include "db/KvConnect.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvDialogoGui.h"
#include "reports/DbFastReport.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvPartidaTeste.h"

using namespace kv::teste;

namespace {

TEST(ContratoRegras, ModeloELetrasDoDocumento) {
  const struct {
    const char* Linha;
    int Modelo;
  } linhas[] = {{" 1 - Locação", 1}, {" 4 - configure nome", 4}, {" 3 - Serviço 4 - x", 3}, {"Outro", 0}};
  for (const auto& l : linhas) EXPECT_EQ(ModeloDaLinhaContrato(QString::fromUtf8(l.Linha)), l.Modelo) << l.Linha;
  const struct {
    const char *Cgc, *Documento;
  } docs[] = {{"12.345.678/0001-90", "CGC"}, {"", "CPF"}, {"  ./  -", "CPF"}, {"x1", "CGC"}};
  for (const auto& d : docs) EXPECT_EQ(DocumentoTerciarioContrato(QString::fromLatin1(d.Cgc)), d.Documento) << d.Cgc;
}

class ContratoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(p_.iniciaDoModelo());
    for (const char* t : {"cliente", "venda", "vendadet", "recpag"}) p_.executa(QStringLiteral("delete from ") + t);
    p_.executa("update configveltrane set contrato1nome='',contrato2nome='Locação',contrato3nome='Serviço',"
               "contrato4nome='Venda',modelocontrato1='<p>Cláusula única.</p>',modelocontrato2='',"
               "modelocontrato3='',modelocontrato4='<p>Cláusula da venda.</p>'");
    p_.executa("insert into cliente (recno,fantasia,nome,cgc,empresa,ativo) values "
               "(1,'MERCADO BOM','MERCADO BOM LTDA','12.345.678/0001-90','LOJA','S'),"
               "(2,'ANA','ANA SILVA','','LOJA','S')");
    p_.executa("insert into venda (empresa,numero,cliente,tipo,data,total) values "
               "('LOJA','12','MERCADO BOM',1,'2026-06-01',200),('LOJA','123','ANA',1,'2026-06-02',50)");
    p_.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
               "('LOJA','12','P1','GELADEIRA',1,200,200)");
    p_.executa("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
               "('LOJA','12','P2','FOGAO',1,300,300,'R')");
    p_.executa("insert into recpag (empresa,documento,cliente,tipo,datavencimento,valorprevisto) values "
               "('LOJA','12-F02','MERCADO BOM',2,'2026-08-01',100),('LOJA','12-F01','MERCADO BOM',2,'2026-07-01',100),"
               "('LOJA','123-F01','MERCADO BOM',2,'2026-07-05',50)");
    DefineJanelaRelatorioFast([this](TRLReport& r, const kv::rel::Paginas&) {
      modelos_ << r.Name;
      QStringList docs;
      TZQuery* z = DbFrp->Zq(4);
      if (z->Active())
        for (z->First(); !z->Eof(); z->Next()) docs << z->FieldByName(QStringLiteral("documento"))->AsString();
      parcelas_ << docs.join(u',');
      QStringList itens;
      if (TZQuery* d = DbFrp->Zq(3); d->Active() && d->FindField(QStringLiteral("descricao")))
        for (d->First(); !d->Eof(); d->Next()) itens << d->FieldByName(QStringLiteral("descricao"))->AsString();
      itens_ << itens.join(u',');
      QStringList clientes;
      if (TZQuery* c = DbFrp->Zq(2); c->Active())
        for (c->First(); !c->Eof(); c->Next()) clientes << c->FieldByName(QStringLiteral("nome"))->AsString();
      clientes_ << clientes.join(u',');
    });
  }
  void TearDown() override { DefineJanelaRelatorioFast({}); }
  kvtest::Partida p_;
  kvtest::GuardaLogin login_{QStringLiteral("ANA")};
  kvtest::GuardaEmpresa empresa_{QStringLiteral("LOJA")};
  QStringList modelos_, parcelas_, itens_, clientes_;
};

TEST_F(ContratoTest, ModelosRecusasEVendaDoCliente) {
  p_.roteiro.janela(comoJanela<TKelvorContrato>([](TKelvorContrato* f) {
    EXPECT_EQ(QApplication::focusWidget(), f->CbTipoListagem);
    ASSERT_EQ(f->CbTipoListagem->count(), 4);
    EXPECT_EQ(f->CbTipoListagem->itemText(0), QStringLiteral(" 1 -  configure nome"));
    EXPECT_EQ(f->CbTipoListagem->itemText(1), QStringLiteral(" 2 - Locação"));
    EXPECT_FALSE(f->DocumentoNumero->isVisibleTo(f));
    // Model 1 with a blank name prints.
    kvtest::clica(f->BtSiga);
    // Model 2 without clauses is refused.
    f->CbTipoListagem->setCurrentIndex(1);
    kvtest::clica(f->BtSiga);
    EXPECT_EQ(QApplication::focusWidget(), f->CbTipoListagem);
    // Model 4: the last sale comes in; blank, it is asked for; another
    // customer's sale is not found.
    f->CbTipoListagem->setCurrentIndex(3);
    ASSERT_TRUE(f->DocumentoNumero->isVisibleTo(f));
    EXPECT_EQ(f->DocumentoNumero->text(), QStringLiteral("12"));
    f->DocumentoNumero->clear();
    kvtest::clica(f->BtSiga);
    EXPECT_EQ(QApplication::focusWidget(), f->DocumentoNumero);
    f->DocumentoNumero->setText(QStringLiteral("123"));
    kvtest::clica(f->BtSiga);
    f->DocumentoNumero->setText(QStringLiteral("12"));
    kvtest::clica(f->BtSiga);
    EXPECT_TRUE(f->isVisible());
    kvtest::clica(f->BtSaida);
  }));
  for (int i = 0; i < 3; ++i) p_.roteiro.responde("OK");
  auto* f = new TKelvorContrato();
  f->setAttribute(Qt::WA_DeleteOnClose);
  f->AtivarContrato(QStringLiteral("1"));
  EXPECT_EQ(p_.roteiro.textos(),
            (QStringList{"ANA, defina primeiro as cláusulas do contrato modelo 2 na configuração !!!",
                         "ANA, necessário preencher campo documento !!!",
                         "ANA, documento não encontrado em movimentação de estoque  !!!"}));
  ASSERT_EQ(modelos_.size(), 2);
  // Model 4's instalments: 12's own, in due-date order, not 123-F01; its items
  // without the line removed from the sale.
  EXPECT_EQ(parcelas_[1], QStringLiteral("12-F01,12-F02"));
  EXPECT_EQ(itens_[1], QStringLiteral("GELADEIRA"));
}

// Each company numbers its own sales: model 4 takes the customer's sale of the
// number in the workstation's company, never another company's sale of that
// number.
// The contract of LOJA's customer whose trade name another shop's customer
// bears too (entered first): it names LOJA's customer, the one chosen.
TEST_F(ContratoTest, ClienteDaEmpresaDoCliente) {
  p_.executa("insert into cliente (recno,fantasia,nome,cgc,empresa,ativo) values "
             "(5,'DUPLO','DUPLO DE FORA','','OUTRA','S'),(6,'DUPLO','DUPLO DAQUI','','LOJA','S')");
  p_.roteiro.janela(comoJanela<TKelvorContrato>([](TKelvorContrato* f) {
    kvtest::clica(f->BtSiga);
    kvtest::clica(f->BtSaida);
  }));
  auto* f = new TKelvorContrato();
  f->setAttribute(Qt::WA_DeleteOnClose);
  f->AtivarContrato(QStringLiteral("6"));
  EXPECT_EQ(clientes_, QStringList{"DUPLO DAQUI"});
}

TEST_F(ContratoTest, VendaDaEmpresaDaEstacao) {
  p_.executa("insert into venda (empresa,numero,cliente,tipo,data,total) values "
             "('FILIAL','12','MERCADO BOM',1,'2026-06-03',80),('FILIAL','7','MERCADO BOM',1,'2026-06-04',10)");
  p_.executa("insert into recpag (empresa,documento,cliente,tipo,datavencimento,valorprevisto) values "
             "('FILIAL','12-F01','MERCADO BOM',2,'2026-06-15',80)");
  const auto imprime = [&](const QString& Numero, const QString& Proposto) {
    p_.roteiro.janela(comoJanela<TKelvorContrato>([&](TKelvorContrato* f) {
      f->CbTipoListagem->setCurrentIndex(3);
      EXPECT_EQ(f->DocumentoNumero->text(), Proposto);
      f->DocumentoNumero->setText(Numero);
      kvtest::clica(f->BtSiga);
      kvtest::clica(f->BtSaida);
    }));
    auto* f = new TKelvorContrato();
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->AtivarContrato(QStringLiteral("1"));
  };
  // At LOJA: LOJA's sale 12 and its own instalments.
  imprime(QStringLiteral("12"), QStringLiteral("12"));
  ASSERT_EQ(parcelas_.size(), 1);
  EXPECT_EQ(parcelas_[0], QStringLiteral("12-F01,12-F02"));
  // At FILIAL: its own last sale is proposed, and its own 12 is taken.
  {
    kvtest::GuardaEmpresa filial(QStringLiteral("FILIAL"));
    imprime(QStringLiteral("12"), QStringLiteral("7"));
  }
  ASSERT_EQ(parcelas_.size(), 2);
  EXPECT_EQ(parcelas_[1], QStringLiteral("12-F01"));
  // A number the workstation's company has not sold the customer is not found,
  // though another company has.
  p_.executa("delete from venda where empresa='FILIAL' and numero='12'");
  p_.roteiro.responde("OK");
  {
    kvtest::GuardaEmpresa filial(QStringLiteral("FILIAL"));
    imprime(QStringLiteral("12"), QStringLiteral("7"));
  }
  EXPECT_EQ(p_.roteiro.textos(), QStringList{"ANA, documento não encontrado em movimentação de estoque  !!!"});
  EXPECT_EQ(parcelas_.size(), 2);
}

// The contract names the customer it was opened on: another company's
// customer of the same trade name (entered first) put his name, address and
// documents on it.
TEST_F(ContratoTest, ClienteDaLinhaAbertaMesmoComONomeEmOutraEmpresa) {
  p_.executa("insert into cliente (recno,fantasia,nome,cgc,empresa,ativo) values "
             "(20,'BETO','BETO DA FILIAL','','FILIAL','S'),(21,'BETO','BETO DA LOJA','','LOJA','S')");
  for (const char* recno : {"21", "20"}) {
    p_.roteiro.janela(comoJanela<TKelvorContrato>([](TKelvorContrato* f) {
      kvtest::clica(f->BtSiga);  // model 1
      kvtest::clica(f->BtSaida);
    }));
    auto* f = new TKelvorContrato();
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->AtivarContrato(QString::fromLatin1(recno));
  }
  EXPECT_EQ(clientes_, (QStringList{"BETO DA LOJA", "BETO DA FILIAL"}));
}

}  // namespace
