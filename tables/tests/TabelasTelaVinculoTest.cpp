// The openers of the rows of one transport document (places, drivers, trailers,
// vouchers, route states, referenced notes, units, seals, downloaders): each shows
// only its parent's rows of its kind, and a row stored there is stamped with them.
#include <QComboBox>

#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/gui/KvDialogoGui.h"
#include "tables/gui/Tabelas.h"
#include "tables/tests/TabelasTelaTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

struct CasoVinculo {
  const char* nome;
  std::function<void(TTabelasAdmin*)> abre;
  const char* tabela;
  // Rows of the table: the first two belong to the parent 7 of kind MDFe (and
  // the third argument), the others to another parent, kind or destination.
  QStringList linhas;
  const char* titulo;
};

class TabVinculo : public TabTela, public ::testing::WithParamInterface<CasoVinculo> {};

TEST_P(TabVinculo, MostraSoOsDoDonoComTituloEImpressaoDesligada) {
  const CasoVinculo& c = GetParam();
  limpa({c.tabela});
  for (const QString& l : c.linhas) p.executa(u"insert into "_s + c.tabela + l);
  // No right needed: the editing buttons are on and the print is off whatever the rights.
  kvtest::DireitosDoLogado() = QStringList({u"tudo"_s});
  p.roteiro.janela({naTela([&](TTabelasAdmin* t) {
                      EXPECT_EQ(t->windowTitle(), u" %1 - 2 Registro(s)"_s.arg(QString::fromUtf8(c.titulo)));
                      EXPECT_TRUE(t->Modal());
                      EXPECT_TRUE(t->BtIncluir->isEnabled());
                      EXPECT_TRUE(t->BtEditar->isEnabled());
                      EXPECT_TRUE(t->BtExcluir->isEnabled());
                      EXPECT_FALSE(t->BtImprimir->isEnabled());
                      TDataSet* d = t->Grid1->DataSet();
                      ASSERT_EQ(d->RecordCount(), 2);
                      // The newest first.
                      d->First();
                      const int primeiro = d->FieldByName(u"recno"_s)->AsInteger();
                      d->Next();
                      EXPECT_GT(primeiro, d->FieldByName(u"recno"_s)->AsInteger());
                    }),
                    pressiona("BtSaida")});
  c.abre(new TTabelasAdmin());
  EXPECT_EQ(p.roteiro.janelas().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Transporte, TabVinculo,
    ::testing::Values(
        CasoVinculo{"CarregamentoEmMinuscula",
                    [](TTabelasAdmin* t) { t->Editarlocalcargadescarga("7", "MDFe", "c"); },
                    "localcargadescarga",
                    {" (id_tabela,tipo,cargadescarga,cidade) values (7,'MDFe','c','A'),(7,'MDFe','c','B'),"
                     "(7,'MDFe','D','C'),(8,'MDFe','c','D'),(7,'CTe','c','E')"},
                    "Local carregamento - MDFe"},
        CasoVinculo{"Descarregamento",
                    [](TTabelasAdmin* t) { t->Editarlocalcargadescarga("7", "MDFe", "D"); },
                    "localcargadescarga",
                    {" (id_tabela,tipo,cargadescarga) values (7,'MDFe','D'),(7,'MDFe','D'),(7,'MDFe','C')"},
                    "Local descarregamento - MDFe"},
        CasoVinculo{"Reboques",
                    [](TTabelasAdmin* t) { t->EditarRelacaoReboque("7", "CTe"); },
                    "relacaoreboque",
                    {" (id_tabela,tipo) values (7,'CTe'),(7,'CTe'),(7,'MDFe'),(9,'CTe')"},
                    "Relação de veículo de tração / reboque - CTe"},
        CasoVinculo{"Condutores",
                    [](TTabelasAdmin* t) { t->EditarCondutores("7", "MDFe"); },
                    "condutores",
                    {" (id_tabela,tipo,nome) values (7,'MDFe','A'),(7,'MDFe','B'),(70,'MDFe','C')"},
                    "Relação de condutores - MDFe"},
        CasoVinculo{"ValesPedagio",
                    [](TTabelasAdmin* t) { t->EditarValePedagio("7", "MDFe"); },
                    "valepedagio",
                    {" (id_tabela,tipo) values (7,'MDFe'),(7,'MDFe'),(7,'CTe')"},
                    "Relação de vale pedagio - MDFe"},
        CasoVinculo{"UfPercurso",
                    [](TTabelasAdmin* t) { t->EditarUfPercurso("7", "MDFe"); },
                    "ufpercurso",
                    {" (id_tabela,tipo,uf) values (7,'MDFe','PE'),(7,'MDFe','PB'),(1,'MDFe','RN')"},
                    "Local ufpercurso - MDFe"},
        CasoVinculo{"Referenciadas",
                    [](TTabelasAdmin* t) { t->EditarReferenciada("7", "MDFe"); },
                    "notareferencia",
                    {" (id_tabela,tipo,chave) values (7,'MDFe','1'),(7,'MDFe','2'),(7,'CTe','3')"},
                    "Chave de notas referênciadas - MDFe"},
        CasoVinculo{"Autorizados",
                    [](TTabelasAdmin* t) { t->EditarCpfCnpjAutorizado("7", "MDFe"); },
                    "autorizadownload",
                    {" (id_tabela,tipo,cpf_cnpj) values (7,'MDFe','1'),(7,'MDFe','2'),(6,'MDFe','3')"},
                    "CNPJ e CPF autorizados - MDFe"},
        CasoVinculo{"UnidadesDeCarga",
                    [](TTabelasAdmin* t) { t->EditarunidadeTransporteCarga("7", "MDFe", "C"); },
                    "unidadetransportecarga",
                    {" (id_referencia,tipo,destino) values (7,'MDFe','C'),(7,'MDFe','C'),(7,'MDFe','T'),"
                     "(3,'MDFe','C')"},
                    "Unidade de transporte - MDFe"},
        CasoVinculo{"LacresDoCabecalho",
                    [](TTabelasAdmin* t) { t->EditarLacres("7", "MDFe", "Cabeçalho"); },
                    "lacres",
                    {" (id_undtransporte,tipo,destinolacre) values (7,'MDFe','Cabeçalho'),(7,'MDFe','Cabeçalho'),"
                     "(7,'MDFe','Carga'),(7,'MDFe','Transporte')"},
                    "Lacres - Cabeçalho"}),
    [](const auto& i) { return std::string(i.param.nome); });

// A row included there is stored with the parent's id, the kind and the flag or
// destination the opener received, whatever the user typed in them.
TEST_F(TabTela, LinhaIncluidaLevaODonoDoAbridor) {
  limpa({"localcargadescarga", "lacres", "danfemdfe"});
  p.executa("insert into danfemdfe (id_mdfe,empresa) values (12,'LOJA')");
  p.roteiro.janela({pressiona("BtIncluir"), naTela([](TTabelasAdmin* t) {
                      TDataSet* d = t->Grid1->DataSet();
                      d->FieldByName(u"cidade"_s)->SetAsString(u"RECIFE"_s);
                      d->FieldByName(u"uf"_s)->SetAsString(u"PE"_s);
                    }),
                    pressiona("BtGravar"), naTela([](TTabelasAdmin* t) {
                      // The title counts the row just stored.
                      EXPECT_EQ(t->windowTitle(), u" Local descarregamento - MDFe - 1 Registro(s)"_s);
                    }),
                    pressiona("BtSaida")});
  (new TTabelasAdmin())->Editarlocalcargadescarga("12", "MDFe", "D");
  EXPECT_EQ(linhas("select concat(id_tabela,'|',tipo,'|',cargadescarga,'|',cidade) from localcargadescarga"),
            QStringList({u"12|MDFe|D|RECIFE"_s}));

  p.roteiro.janela({pressiona("BtIncluir"), naTela([](TTabelasAdmin* t) {
                      TDataSet* d = t->Grid1->DataSet();
                      d->FieldByName(u"numerolacre"_s)->SetAsString(u"L-1"_s);
                      d->FieldByName(u"destinolacre"_s)->SetAsString(u"Carga"_s);
                    }),
                    pressiona("BtGravar"), pressiona("BtSaida")});
  (new TTabelasAdmin())->EditarLacres("12", "MDFe", "Cabeçalho");
  EXPECT_EQ(linhas("select concat(id_undtransporte,'|',tipo,'|',destinolacre,'|',numerolacre) from lacres"),
            QStringList({u"12|MDFe|Cabeçalho|L-1"_s}));
}

// The kind list of the units follows the destination: cargo kinds for "C",
// transport kinds for "T".
TEST_F(TabTela, TipoDaUnidadeSegueODestino) {
  limpa({"unidadetransportecarga"});
  auto lista = [](TTabelasAdmin* t) {
    for (int i = 0; i < t->Grid1->Columns().Count(); ++i)
      if (t->Grid1->Columns()[i]->FieldName().compare(u"tipotransporte"_s, Qt::CaseInsensitive) == 0)
        return t->Grid1->Columns()[i]->PickList;
    return QStringList();
  };
  p.roteiro.janela({naTela([&](TTabelasAdmin* t) { EXPECT_TRUE(lista(t).contains(u"Pallet"_s)); }),
                    pressiona("BtSaida")});
  (new TTabelasAdmin())->EditarunidadeTransporteCarga("3", "MDFe", "C");
  p.roteiro.janela({naTela([&](TTabelasAdmin* t) {
                      EXPECT_TRUE(lista(t).contains(u"Vagão"_s));
                      EXPECT_FALSE(lista(t).contains(u"Pallet"_s));
                    }),
                    pressiona("BtSaida")});
  (new TTabelasAdmin())->EditarunidadeTransporteCarga("3", "MDFe", "T");
}

// The kinds of a vehicle and of a unit are the fiscal documents' codes: the
// manifest and the transport bill look each stored text up among the list's
// items as they are written. A kind typed in its cell is stored as the item it
// stands for (any case, with or without accents, or its beginning); one that is
// none of them is refused and the cell stays empty, where it was stored as
// typed and went out as "Outros" or as a traction vehicle.
struct CasoTipoDigitado {
  const char* tabela;
  const char* campo;
  const char* digitado;
  const char* guardado;  // empty: refused
};

TEST_F(TabTela, TipoDigitadoNaCelulaGuardaOItemDaLista) {
  const std::vector<CasoTipoDigitado> casos = {
      {"veiculofiscal", "tiporodado", "toco", "Toco"},
      {"veiculofiscal", "tiporodado", "cavalo mecanico", "Cavalo mecânico"},
      {"veiculofiscal", "tiporodado", "Bitrem", ""},
      {"veiculofiscal", "tipoveiculo", "reboque", "Reboque"},
      {"veiculofiscal", "tipocarroceria", "fechada", "Fechada/Baú"},
      {"veiculofiscal", "tipoproprietario", "tac indep", "TAC independente"},
      {"T", "tipotransporte", "navio", "Navio"},
      {"T", "tipotransporte", "pallet", ""},
      {"C", "tipotransporte", "PALLET", "Pallet"},
  };
  const QString recusa = u"] está incorreto, esse campo só pode ser alterado clicando e escolhendo entre as opções "
                         u"disponíveis !!!"_s;
  kvtest::DireitosDoLogado() = QStringList({u"tudo"_s});
  for (const CasoTipoDigitado& c : casos) {
    const QString rotulo = QString::fromLatin1(c.campo) + u' ' + QString::fromLatin1(c.digitado);
    limpa({"veiculofiscal", "unidadetransportecarga"});
    p.roteiro.limpa();
    QString guardado;
    p.roteiro.janela({pressiona("BtIncluir"), naTela([&](TTabelasAdmin* t) {
                        const int coluna = IndiceColunaGrade(t->Grid1, QString::fromLatin1(c.campo));
                        ASSERT_GE(coluna, 0) << rotulo.toStdString();
                        t->Grid1->SetSelectedIndex(coluna);
                        const QModelIndex celula = t->Grid1->currentIndex();
                        t->Grid1->setFocus();
                        for (const QChar l : QString::fromUtf8(c.digitado))
                          QTest::keyClicks(QApplication::focusWidget(), QString(l));
                        auto* editor = qobject_cast<QComboBox*>(QApplication::focusWidget());
                        ASSERT_NE(editor, nullptr) << rotulo.toStdString();
                        t->Grid1->itemDelegate()->setModelData(editor, t->Grid1->model(), celula);
                        guardado = t->Grid1->DataSet()->FieldByName(QString::fromLatin1(c.campo))->AsString();
                        t->Grid1->DataSet()->Cancel();
                      }),
                      pressiona("BtSaida")});
    if (QByteArray(c.tabela) == "veiculofiscal")
      (new TTabelasAdmin())->EditarVeiculoFiscal();
    else
      (new TTabelasAdmin())->EditarunidadeTransporteCarga(u"3"_s, u"MDFe"_s, QString::fromLatin1(c.tabela));
    EXPECT_EQ(guardado, QString::fromUtf8(c.guardado)) << rotulo.toStdString();
    const QStringList esperadas =
        *c.guardado ? QStringList() : QStringList({u"Ana ["_s + QString::fromUtf8(c.digitado) + recusa});
    EXPECT_EQ(textos(), esperadas) << rotulo.toStdString();
  }
}

// The parent's id and the texts cannot change the statement: an empty or
// non-numeric id and a quote in the kind give an empty list, not an error or
// another document's rows.
TEST_F(TabTela, DonoVazioOuEstranhoDaListaVazia) {
  limpa({"condutores"});
  p.executa("insert into condutores (id_tabela,tipo,nome) values (1,'MDFe','A'),(0,'MDFe','B')");
  for (const auto& [id, tipo] : std::vector<std::pair<QString, QString>>{
           {u""_s, u"MDFe"_s}, {u"1 or 1=1"_s, u"MDFe"_s}, {u"1"_s, u"x' or '1'='1"_s}}) {
    p.roteiro.janela({naTela([&](TTabelasAdmin* t) {
                        EXPECT_EQ(t->Grid1->DataSet()->RecordCount(), 0) << id.toStdString() << tipo.toStdString();
                        EXPECT_TRUE(t->BtIncluir->isEnabled());
                      }),
                      pressiona("BtSaida")});
    (new TTabelasAdmin())->EditarCondutores(id, tipo);
  }
}

}  // namespace
}  // namespace kvtest
