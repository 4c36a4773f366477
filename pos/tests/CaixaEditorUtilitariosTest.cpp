// The till movement editor with its rights and activity log, and the till
// utilities menu: the buttons the user's rights and the workstation offer and
// the tools they open.
#include <gtest/gtest.h>

#include <QPointer>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTemporaryDir>
#include <QUrl>

#include "app/core/FrmVariaveis.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/gui/CxGeralNotaFiscal.h"
#include "fiscal/gui/NFCeMenuGeral.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvCor.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvDialogoGui.h"
#include "platform/gui/KvImageGen.h"
#include "pos/ApurarRegras.h"
#include "pos/CxGeralUtilitarioRegras.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/gui/Apurar.h"
#include "pos/gui/CxGeralSaidaDinheiroCaixa.h"
#include "pos/gui/CxGeralUtilitario.h"
#include "pos/tests/ControleCaixaTeste.h"
#include "pos/tests/ProgramaAoContrario.h"
#include "products/tests/CaixaProdutoTeste.h"
#include "stock/gui/EstMov.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support//KvLoginTeste.h"
#include "tests/support/KvCliqueTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class EditorCaixaTest : public ControleCaixaTeste {
protected:
  // Opens the editor as the menu does and runs Passo inside it.
  void edita(std::function<void(TApuracaoCaixa*)> passo) {
    p.roteiro.janela(comoJanela<TApuracaoCaixa>([passo](TApuracaoCaixa* j) {
      passo(j);
      if (j->Caixa.State() != dsBrowse) j->Caixa.Cancel();
      j->Close();
    }));
    TApuracaoCaixa j;
    j.EditarCaixa("Caixa");
  }
  QString log(const QString& operacao) const {
    return valor("select detalhe from " + TabelaLogAtual + " where operacao='" + operacao +
                 "' order by 1 desc limit 1");
  }
};

// The ways the editor reads its list again: filtered by the movement VN-1,
// sorted by value, the filter cancelled.
struct ListaDeNovo {
  const char* nome;
  std::function<void(TApuracaoCaixa*)> lista;
};
QList<ListaDeNovo> listasDeNovo() {
  return {{"filtro",
           [](TApuracaoCaixa* j) {
             j->FiltroOffClick(nullptr);
             j->FtDocumento->setText("VN-1");
             j->SigaFiltroClick(nullptr);
           }},
          {"ordem", [](TApuracaoCaixa* j) { j->Grid1TitleClick("valor"); }},
          {"filtro cancelado", [](TApuracaoCaixa* j) { j->CancelaFiltroClick(nullptr); }}};
}

// The filter's date: its day's first place left blank is that day; a date typed
// otherwise in part is told and the panel kept open, never its date dropped to
// list every day.
TEST_F(EditorCaixaTest, FiltroPorDataDigitadaEmParte) {
  mov({"2026-12-05 10:00:00", "DINHEIRO", 1, "", "D1"});
  mov({"2026-12-06 10:00:00", "DINHEIRO", 2, "", "D2"});
  edita([&](TApuracaoCaixa* j) {
    const auto data = [j](int Brancos) {
      j->FiltroOffClick(nullptr);
      j->FtDataEmissao->setFocus();
      j->FtDataEmissao->selectAll();
      QTest::keyClick(j->FtDataEmissao, Qt::Key_Delete);
      j->FtDataEmissao->home(false);
      QTest::keyClicks(j->FtDataEmissao, "05122026");
      j->FtDataEmissao->home(false);
      j->FtDataEmissao->cursorForward(true, Brancos);
      QTest::keyClick(j->FtDataEmissao, Qt::Key_Delete);  // the day's first places left blank
    };
    data(1);
    EXPECT_EQ(j->FtDataEmissao->Text(), " 5/12/2026");
    j->SigaFiltroClick(nullptr);
    EXPECT_EQ(j->windowTitle(), "Movimento de Caixa - 1 Itens");
    EXPECT_EQ(j->Caixa.FieldByName("documento")->AsString(), "D1");
    data(2);
    EXPECT_EQ(j->FtDataEmissao->Text(), "  /12/2026");
    EXPECT_THROW(j->SigaFiltroClick(nullptr), EAbort);  // the focus back on the date
    EXPECT_EQ(textos().back(), "Ana a data de emissão está Incorreta, por favor Verifique.");
    EXPECT_TRUE(j->PnFiltro->isVisible());
    EXPECT_EQ(j->windowTitle(), "Movimento de Caixa - 1 Itens");
  });
}

// The supervisor's closings by a date typed in part: the same rule.
TEST(FiltroCaixa, DataDigitadaEmParte) {
  const struct {
    const char *Data, *Condicao;
    bool Incorreta;
  } casos[] = {{" 5/12/2026", "Data='2026-12-05'", false}, {"05/12/26", "Data='2026-12-05'", false},
               {"  /  /    ", "", false},                 {"  /12/2026", "", true},
               {"00/12/2026", "", true},                  {"05/12/20 6", "", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Data);
    bool incorreta = !c.Incorreta;
    EXPECT_EQ(CondicaoDoFiltroCaixa({}, QStringLiteral("Data"), QString::fromLatin1(c.Data), &incorreta),
              QString::fromLatin1(c.Condicao));
    EXPECT_EQ(incorreta, c.Incorreta);
  }
}

// The editor's refusal and question name the user given, whoever the program
// holds.
TEST_F(EditorCaixaTest, TextosNomeiamOUsuarioDado) {
  ProgramaAoContrario contrario;
  EXPECT_EQ(TextoSemDireitoAlterar("Ana"), "Ana, você não tem direito a Alterar este arquivo !!!");
  EXPECT_EQ(TextoExcluirMovimento("Ana"), "Ana, Deseja Excluir este Registro ?");
}

TEST_F(EditorCaixaTest, UltimosCinquentaFiltroEOrdem) {
  for (int i = 1; i <= 60; ++i)
    mov({QStringLiteral("2026-12-%1 10:00:00").arg(i % 28 + 1, 2, 10, QChar('0')), "DINHEIRO", double(i), "",
         "D" + QString::number(i), i % 2 ? "ANA" : "BIA"});
  mov({"2026-12-28 11:00:00", "DINHEIRO", 5, "", "CV(1)"});
  edita([&](TApuracaoCaixa* j) {
    EXPECT_EQ(j->windowTitle(), "Movimento de Caixa - últimos 50 lançamentos - 50 Itens");
    EXPECT_EQ(j->Caixa.FieldByName("dataemissao")->AsString().left(2), "28");
    for (j->Caixa.First(); !j->Caixa.Eof(); j->Caixa.Next())
      EXPECT_FALSE(j->Caixa.FieldByName("documento")->AsString().startsWith("CV("));
    // The filter by operator: every date, oldest first.
    j->FiltroOffClick(nullptr);
    j->FtOperador->setText("an");
    j->SigaFiltroClick(nullptr);
    EXPECT_EQ(j->windowTitle(), "Movimento de Caixa - 31 Itens");  // her 30 and the cancelled row
    EXPECT_TRUE(j->FiltroOn->isVisibleTo(j));
    j->Caixa.First();
    EXPECT_EQ(j->Caixa.FieldByName("dataemissao")->AsString().left(2), "02");
    // A quote typed in a filter is a value, never SQL.
    j->FiltroOffClick(nullptr);
    j->FtOperador->setText("' or '1'='1");
    j->SigaFiltroClick(nullptr);
    EXPECT_EQ(j->Caixa.RecordCount(), 0);
    // Cancelled: every row; sorting by a column keeps to the filter's absence.
    j->CancelaFiltroClick(nullptr);
    EXPECT_EQ(j->Caixa.RecordCount(), 61);
    j->Grid1TitleClick("valor");
    EXPECT_EQ(j->Grid1->Columns()[5]->Title.Color, clGreen);  // the sorted column's title marked
    EXPECT_NE(j->Grid1->Columns()[0]->Title.Color, clGreen);
    j->Caixa.Last();
    EXPECT_EQ(j->Caixa.FieldByName("valor")->AsFloat(), 60);
  });
  EXPECT_THROW(SqlOrdemMovimento("", "valor; drop table caixa"), EKvErro);
}

TEST_F(EditorCaixaTest, DireitosHistoricoDaAlteracaoEFormaDaRetirada) {
  movs({{"09:00:00", "DINHEIRO", 10, "Zé", "VN-1"}, {"10:00:00", "( - ) LANCHE", -20, "DINHEIRO", "R-1"}});
  p.executa("insert into formapag (descricao,ativo) values ('DINHEIRO','S'),('PIX','S')");
  // Without the right to edit: refused, the value restored.
  edita([&](TApuracaoCaixa* j) {
    EXPECT_FALSE(j->Gravar->isEnabled());
    ASSERT_TRUE(j->Caixa.Locate("documento", "VN-1"));
    EXPECT_FALSE(j->PnForma->isVisibleTo(j));  // a sale row has no form picker
    j->Caixa.Edit();
    j->Caixa.FieldByName("valor")->SetAsFloat(12);
    EXPECT_THROW(j->Caixa.Post(), EAbort);
    EXPECT_EQ(textos().back(), "Ana, você não tem direito a Alterar este arquivo !!!");
    EXPECT_EQ(j->Caixa.FieldByName("valor")->AsFloat(), 10);
  });
  EXPECT_EQ(valor("select concat(cast(valor as double)) from caixa where documento='VN-1'"), "10");
  // With it: the change stored and logged field by field.
  kvtest::DireitosDoLogado() << "caixaeditaeditar"
                           << "caixaeditaexcluir";
  p.roteiro.responde("SIM");
  edita([&](TApuracaoCaixa* j) {
    ASSERT_TRUE(j->Caixa.Locate("documento", "VN-1"));
    j->Caixa.Edit();
    j->Caixa.FieldByName("valor")->SetAsFloat(12);
    j->GravarClick(nullptr);
    // A withdrawal shows its form of payment, which the picker changes.
    ASSERT_TRUE(j->Caixa.Locate("documento", "R-1"));
    EXPECT_TRUE(j->PnForma->isVisibleTo(j));
    EXPECT_EQ(j->LbForma->text(), " Forma Retirada:");
    EXPECT_EQ(j->CbForma->currentText(), "DINHEIRO");
    j->CbForma->setCurrentText("PIX");
    Q_EMIT j->CbForma->textActivated("PIX");
    j->GravarClick(nullptr);
    // Deleting asks, then logs the document, form and value.
    ASSERT_TRUE(j->Caixa.Locate("documento", "VN-1"));
    j->ExcluirClick(nullptr);
  });
  EXPECT_EQ(valor("select vendedor from caixa where documento='R-1'"), "PIX");
  EXPECT_EQ(valor("select count(*) from caixa where documento='VN-1'"), "0");
  EXPECT_TRUE(log("Arquivo Caixa").endsWith("excluído Doc:VN-1\r\nForma:DINHEIRO\r\nValor:12,00"))
      << log("Arquivo Caixa").toStdString();
  EXPECT_EQ(valor("select count(*) from " + TabelaLogAtual + " where detalhe like '%valor%10%12%'"), "1");
  // Without the right to add, "Ins" adds nothing.
  edita([&](TApuracaoCaixa* j) {
    const int antes = j->Caixa.RecordCount();
    j->IncluirClick(nullptr);
    EXPECT_EQ(j->Caixa.RecordCount(), antes);
    EXPECT_EQ(j->Caixa.State(), dsBrowse);
  });
  EXPECT_EQ(RotuloFormaMovimento("( + ) TROCO"), " Forma Entrada:");
}

// The filter and the sorting list the active movements even while the history
// is shown: a value changed on such a row is stored on that movement, never on
// the archived movement that bears its number.
TEST_F(EditorCaixaTest, AlteracaoDoFiltroNoHistoricoGravaOMovimentoListado) {
  kvtest::DireitosDoLogado() << "caixaeditaeditar";
  movs({{"09:00:00", "DINHEIRO", 10, "Zé", "VN-1"}});
  const QString recno = valor("select recno from caixa");
  p.executa("delete from caixahst");
  p.executa("insert into caixahst (recno,Empresa,Documento,FormaPagamento,Valor,DataEmissao) values (" + recno +
            ",'LOJA','VN-0','DINHEIRO',99,'2025-01-02')");
  const QList<ListaDeNovo> casos = listasDeNovo();
  double novo = 11;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    edita([&](TApuracaoCaixa* j) {
      j->HistoricoClick(nullptr);
      ASSERT_TRUE(j->Caixa.Locate("documento", "VN-0"));
      c.lista(j);
      ASSERT_TRUE(j->Caixa.Locate("documento", "VN-1"));
      j->Caixa.Edit();
      j->Caixa.FieldByName("valor")->SetAsFloat(novo);
      j->GravarClick(nullptr);
      EXPECT_EQ(j->Caixa.State(), dsBrowse);
    });
    EXPECT_EQ(valor("select concat(cast(valor as double)) from caixa"), QString::number(novo));
    EXPECT_EQ(valor("select concat(documento,'|',cast(valor as double)) from caixahst"), "VN-0|99");
    EXPECT_TRUE(log("Alteração Arquivo").endsWith("Alteração Caixa (Registro=" + recno + ")"))
        << log("Alteração Arquivo").toStdString();
    novo += 1;
  }
}

// A value typed on a movement and not yet saved is stored when the list is
// read again (filtered, the filter cancelled, sorted, or the history shown),
// where the list read again dropped it: 12 typed over 10 stayed 10.
TEST_F(EditorCaixaTest, ValorDigitadoGravadoAntesDeLerAListaDeNovo) {
  kvtest::DireitosDoLogado() << "caixaeditaeditar";
  movs({{"09:00:00", "DINHEIRO", 10, "Zé", "VN-1"}});
  QList<ListaDeNovo> casos = listasDeNovo();
  casos.append({"histórico", [](TApuracaoCaixa* j) { j->HistoricoClick(nullptr); }});
  int novo = 11;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.roteiro.janela({comoJanela<TApuracaoCaixa>([](TApuracaoCaixa* j) {
                        ASSERT_TRUE(j->Caixa.Locate("documento", "VN-1"));
                        j->Grid1->setFocus();
                        const QList<TColumn*> colunas = j->Grid1->ColunasVisiveis();
                        for (int i = 0; i < colunas.size(); ++i)
                          if (colunas[i]->FieldName().compare("valor", Qt::CaseInsensitive) == 0)
                            j->Grid1->SetSelectedIndex(i);
                      }),
                      digita(QString::number(novo)), comoJanela<TApuracaoCaixa>([&c](TApuracaoCaixa* j) {
                        c.lista(j);
                        EXPECT_EQ(j->Caixa.State(), dsBrowse);
                        j->Close();
                      })});
    TApuracaoCaixa j;
    j.EditarCaixa("Caixa");
    EXPECT_EQ(valor("select concat(cast(valor as double)) from caixa where documento='VN-1'"),
              QString::number(novo));
    ++novo;
  }
}

// A change the server refuses, or of a row another workstation deleted, is
// not written: the refusal is told and the row stays in edit as typed.
TEST_F(EditorCaixaTest, AlteracaoQueNaoGravouFicaEmEdicao) {
  kvtest::DireitosDoLogado() << "caixaeditaeditar";
  const struct {
    const char* nome;
    double valor;
    bool apaga;
    const char* motivo;
  } casos[] = {{"valor além da coluna", 1e18, false, "valor"}, {"excluído por outra estação", 12, true, "excluído por outra estação"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from caixa");
    movs({{"09:00:00", "DINHEIRO", 10, "Zé", "VN-1"}});
    const qsizetype antes = textos().size();
    edita([&](TApuracaoCaixa* j) {
      ASSERT_TRUE(j->Caixa.Locate("documento", "VN-1"));
      j->Caixa.Edit();
      j->Caixa.FieldByName("valor")->SetAsFloat(c.valor);
      if (c.apaga) p.executa("delete from caixa");
      EXPECT_THROW(j->Caixa.Post(), EAbort);
      EXPECT_EQ(j->Caixa.State(), dsEdit);
      EXPECT_DOUBLE_EQ(j->Caixa.FieldByName("valor")->AsFloat(), c.valor);
    });
    ASSERT_EQ(textos().size(), antes + 1);
    EXPECT_TRUE(textos().back().startsWith("Ana, o lançamento não foi gravado: ")) << textos().back().toStdString();
    EXPECT_TRUE(textos().back().contains(QString::fromUtf8(c.motivo))) << textos().back().toStdString();
    EXPECT_EQ(valor("select coalesce(group_concat(round(valor)),'') from caixa"), c.apaga ? "" : "10");
  }
}

// Enter walks the grid's columns and posts the row from the last one, where a
// user without the right to edit is refused and the row reverts; Insert adds
// a row as "Ins" does.
TEST_F(EditorCaixaTest, EnterAndaPelasColunasGravaNaUltimaEInsertInclui) {
  movs({{"09:00:00", "DINHEIRO", 10, "Zé", "VN-1"}});
  const auto naUltima = [](TApuracaoCaixa* j) {
    j->Grid1->setFocus();
    ASSERT_TRUE(j->Caixa.Locate("documento", "VN-1"));
    j->Caixa.Edit();
    j->Caixa.FieldByName("valor")->SetAsFloat(15);
    j->Grid1->SetSelectedIndex(9);
  };
  p.roteiro.janela({comoJanela<TApuracaoCaixa>(naUltima), tecla(Qt::Key_Return),
                    comoJanela<TApuracaoCaixa>([](TApuracaoCaixa* j) {
                      EXPECT_EQ(j->Caixa.State(), dsBrowse);
                      EXPECT_EQ(j->Caixa.FieldByName("valor")->AsFloat(), 10);
                      j->Close();
                    })});
  {
    TApuracaoCaixa j;
    j.EditarCaixa("Caixa");
  }
  EXPECT_EQ(textos().back(), "Ana, você não tem direito a Alterar este arquivo !!!");
  kvtest::DireitosDoLogado() << "caixaeditaeditar"
                           << "caixaeditaincluir";
  p.roteiro.janela({comoJanela<TApuracaoCaixa>([](TApuracaoCaixa* j) {
                      j->Grid1->setFocus();
                      ASSERT_TRUE(j->Caixa.Locate("documento", "VN-1"));
                      j->Grid1->SetSelectedIndex(5);
                    }),
                    digita("12"), tecla(Qt::Key_Return), comoJanela<TApuracaoCaixa>([](TApuracaoCaixa* j) {
                      EXPECT_EQ(j->Grid1->SelectedIndex(), 6);
                      EXPECT_EQ(j->Caixa.FieldByName("valor")->AsFloat(), 12);
                      j->Grid1->SetSelectedIndex(9);
                    }),
                    tecla(Qt::Key_Return), comoJanela<TApuracaoCaixa>([](TApuracaoCaixa* j) {
                      EXPECT_EQ(j->Caixa.State(), dsBrowse);
                      EXPECT_EQ(j->Grid1->SelectedIndex(), 0);
                      EXPECT_TRUE(j->Grid1->hasFocus());
                    }),
                    tecla(Qt::Key_Insert), comoJanela<TApuracaoCaixa>([](TApuracaoCaixa* j) {
                      EXPECT_EQ(j->Caixa.State(), dsInsert);
                      EXPECT_EQ(j->Grid1->SelectedIndex(), 0);
                      j->Caixa.Cancel();
                      j->Close();
                    })});
  TApuracaoCaixa j;
  j.EditarCaixa("Caixa");
  EXPECT_EQ(valor("select concat(cast(valor as double)) from caixa where documento='VN-1'"), "12");
}

// A right click on a control opens the help topic of its tag; each key in the
// grid shows the keyboard's lock state; the rows are painted by their number.
TEST_F(EditorCaixaTest, AjudaDoBotaoDireitoEstadoDoTecladoECores) {
  movs({{"09:00:00", "DINHEIRO", 10, "Zé", "VN-1"}, {"10:00:00", "DINHEIRO", 20, "Zé", "VN-2"}});
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  GuardaGlobal pasta{PastaPrograma, dir.path()};
  QDir().mkpath(dir.filePath("help"));
  QFile(dir.filePath("help/help_kelvor_operacional.html")).open(QIODevice::WriteOnly);
  QList<QUrl> abertos;
  kv::teste::defineAbridorSistema([&](const QUrl& u) {
    abertos << u;
    return true;
  });
  auto direito = [](QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::RightButton,
                  Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  const QStringList maiusculas{TextoMaiusculas(false), TextoMaiusculas(true)};
  p.roteiro.janela({comoJanela<TApuracaoCaixa>([&](TApuracaoCaixa* j) {
                      EXPECT_TRUE(maiusculas.contains(j->StatusMaiusculas->text()));
                      j->StatusMaiusculas->setText("?");
                      j->StatusNumerico->setText("?");
                      // Only a control with a topic opens the help.
                      kv::DefineTag(j->Calendario, 12);
                      direito(j->Calendario);
                      direito(j->Sair);
                      ASSERT_EQ(abertos.size(), 1);
                      EXPECT_EQ(abertos[0].toLocalFile(), dir.filePath("help/help_kelvor_operacional.html"));
                      EXPECT_EQ(abertos[0].fragment(), "topico12");
                      EXPECT_FALSE(j->Grid1->DefaultDrawing);
                    }),
                    foca("Grid1"), tecla(Qt::Key_Down), comoJanela<TApuracaoCaixa>([&](TApuracaoCaixa* j) {
                      EXPECT_TRUE(maiusculas.contains(j->StatusMaiusculas->text()));
                      EXPECT_NE(j->StatusNumerico->text(), "?");
                      j->Close();
                    })});
  TApuracaoCaixa j;
  j.EditarCaixa("Caixa");
  kv::teste::defineAbridorSistema({});
  // Even rows light blue; the focused cell yellow; read-only fields silver over all.
  EXPECT_EQ(CorCelulaMovimento(2, false, false).Fundo, 16773087);
  EXPECT_EQ(CorCelulaMovimento(1, false, false).Fundo, -1);
  EXPECT_EQ(CorCelulaMovimento(1, true, false).Fundo, clYellow);
  EXPECT_EQ(CorCelulaMovimento(2, true, true).Fundo, clSilver);
  EXPECT_EQ(CorCelulaMovimento(2, true, true).Fonte, clBlack);
}

class UtilitariosTest : public ControleCaixaTeste {
protected:
  void TearDown() override {
    DefineAberturaRelatorioCaixa({});
    ControleCaixaTeste::TearDown();
  }
  ContextoUtilitario contexto(QStringList direitos, const QString& tipo = "OPERADOR",
                              const QString& modelo = "NFC-E") const {
    ContextoUtilitario c;
    c.SistemaAtivo = "Frente de Caixa";
    c.TipoUsuario = tipo;
    c.ModeloDocFiscal = modelo;
    c.TemDireito = [direitos](const QString& d) { return direitos.contains(d.toLower()); };
    c.TemCaixa = true;
    return c;
  }
  kvtest::GuardaLogin login_;
  // The fiscal document of the workstation: the menu opened without a till
  // reads the program's setting.
  GuardaGlobal u2{modelodocfiscalcx};
};

TEST_F(UtilitariosTest, BotoesPorDireitoTipoEModelo) {
  const ContextoUtilitario sem = contexto({});
  EXPECT_FALSE(EstadoDoBotaoUtilitario("BtCaixaRetirada", sem).Visivel);
  EXPECT_FALSE(EstadoDoBotaoUtilitario("BtCaixaEntrada", sem).Visivel);
  EXPECT_FALSE(EstadoDoBotaoUtilitario("BtFechamentoSupervisor", sem).Visivel);
  EXPECT_FALSE(EstadoDoBotaoUtilitario("BtEstorno", sem).Habilitado);
  EXPECT_FALSE(EstadoDoBotaoUtilitario("BtRelatorio", sem).Habilitado);
  EXPECT_FALSE(EstadoDoBotaoUtilitario("BtEditarMovimento", sem).Habilitado);
  EXPECT_TRUE(EstadoDoBotaoUtilitario("BtEditarMovimento", contexto({"movimentover"})).Habilitado);
  const ContextoUtilitario com = contexto({"caixaexefetivasangria", "caixaestornar"}, "SUPERVISOR");
  EXPECT_TRUE(EstadoDoBotaoUtilitario("BtCaixaRetirada", com).Visivel);
  EXPECT_TRUE(EstadoDoBotaoUtilitario("BtFechamentoSupervisor", com).Habilitado);
  EXPECT_TRUE(EstadoDoBotaoUtilitario("BtEstorno", com).Habilitado);
  // On a SAT workstation the NFC-e button is gone; elsewhere the SAT one.
  EXPECT_FALSE(EstadoDoBotaoUtilitario("BtNfce", contexto({"nfceemitir"}, "OPERADOR", "sat-cfe")).Visivel);
  EXPECT_TRUE(EstadoDoBotaoUtilitario("BtSat", contexto({}, "OPERADOR", "sat-cfe")).Visivel);
  EXPECT_FALSE(EstadoDoBotaoUtilitario("BtSat", com).Visivel);
  // Keys: the letter alone or with Alt; N opens the NF-e, as its label says.
  EXPECT_EQ(BotaoDaTecla('R', 'r'), "BtCaixaRetirada");
  EXPECT_EQ(BotaoDaTecla('N', 'N'), "BtNfe");
  EXPECT_EQ(BotaoDaTecla(0x71, QChar()), "BtRelatorio");
  EXPECT_EQ(BotaoDaTecla('L', 'L'), "");
}

TEST_F(UtilitariosTest, MenuAbreAsFerramentasPermitidas) {
  kvtest::MudaLogin(&TLogin::TipoUsuario, "OPERADOR");
  movs({{"08:00:00", " CAIXA INICIAL", 100, "DINHEIRO"}});
  // Without the right to take money out: no button, and R does nothing.
  {
    TCaixaGeralUtilitario menu(nullptr);
    EXPECT_FALSE(menu.Botao("BtCaixaRetirada")->isVisibleTo(&menu));
    EXPECT_FALSE(menu.Botao("BtFechamentoSupervisor")->isVisibleTo(&menu));
    EXPECT_FALSE(menu.Botao("BtRelatorio")->isEnabled());
    int k = 'R';
    menu.FormKeyDown(&menu, k, ssAlt);
  }
  // With it, Alt+R opens the cash out; the menu comes back after it.
  kvtest::DireitosDoLogado() << "caixaexefetivasangria";
  bool relatorio = false;
  DefineAberturaRelatorioCaixa([&](QWidget*) { relatorio = true; });
  p.roteiro.janela(comoJanela<TCaixaGeralUtilitario>([](TCaixaGeralUtilitario* m) {
    EXPECT_TRUE(m->Botao("BtCaixaRetirada")->isVisibleTo(m));
    int k = 'R';
    m->FormKeyDown(m, k, ssAlt);
    EXPECT_TRUE(m->isVisible());
    k = 0x71;  // F2: the cash report through its opener
    m->FormKeyDown(m, k, 0);
    k = 0x1B;
    m->FormKeyDown(m, k, 0);
  }));
  p.roteiro.janela(comoJanela<TCaixaGeralSaidaDinheiro>([](TCaixaGeralSaidaDinheiro* j) { j->Close(); }));
  AbreUtilitariosCaixa(nullptr, nullptr);
  EXPECT_TRUE(relatorio);
}

// A right click on the menu's panel or a button opens the help menu of the till's
// help, on the control's topic.
TEST_F(UtilitariosTest, BotaoDireitoAbreAAjudaDoCaixa) {
  TCaixaGeralUtilitario menu(nullptr);
  menu.Show();
  InstalaMenuAjuda();
  for (QWidget* w : {static_cast<QWidget*>(menu.PnUtil), static_cast<QWidget*>(menu.Botao("BtRelatorio"))}) {
    SCOPED_TRACE(w->objectName().toStdString());
    kv::DefineTag(w, 7);
    Variaveis->HelpTotal.Hint.clear();
    QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    CursoMenu()->hide();
    EXPECT_EQ(Variaveis->HelpTotal.Hint, "help_kelvorpaf");
    EXPECT_EQ(AjudaEmFoco().Hint, "help_kelvorpaf.chm");
    EXPECT_EQ(AjudaEmFoco().Tag, 7);
  }
  kv::DefineGanchoAjuda({});
}

// F1 opens the window's page of the till's help.
TEST_F(UtilitariosTest, F1AbreAAjudaDoCaixa) {
  QList<QUrl> abertos;
  kv::teste::defineAbridorSistema([&](const QUrl& u) {
    abertos << u;
    return true;
  });
  QDir().mkpath(CaminhoPrograma(QStringLiteral("\\help")));
  const QString pagina = CaminhoPrograma(QStringLiteral("\\help\\help_kelvorpaf.html"));
  QFile(pagina).open(QIODevice::WriteOnly);
  TCaixaGeralUtilitario menu(nullptr);
  menu.Show();
  QTest::keyClick(&menu, Qt::Key_F1);
  kv::teste::defineAbridorSistema({});
  QFile::remove(pagina);
  ASSERT_EQ(abertos.size(), 1);
  EXPECT_TRUE(abertos[0].toLocalFile().endsWith("/help/help_kelvorpaf.html"));
  EXPECT_EQ(abertos[0].fragment(), "");
  EXPECT_TRUE(menu.isVisible());
}

// "Ponto eletrônico" (Alt+P) is disabled until the time clock is installed; then it
// opens it with the menu hidden meanwhile, and the menu comes back after it.
TEST_F(UtilitariosTest, PontoEletronicoPeloAltP) {
  {
    TCaixaGeralUtilitario menu(nullptr);
    EXPECT_FALSE(menu.Botao("BtPonto")->isEnabled());
  }
  bool menuVisivel = true, aberto = false;
  QPointer<TCaixaGeralUtilitario> menu;
  DefineAberturaPontoCaixa([&] {
    aberto = true;
    menuVisivel = menu && menu->isVisible();
  });
  p.roteiro.janela(comoJanela<TCaixaGeralUtilitario>([&](TCaixaGeralUtilitario* m) {
    menu = m;
    EXPECT_TRUE(m->Botao("BtPonto")->isEnabled());
    int k = 'P';
    m->FormKeyDown(m, k, ssAlt);
    EXPECT_TRUE(m->isVisible());
    k = 0x1B;
    m->FormKeyDown(m, k, 0);
  }));
  AbreUtilitariosCaixa(nullptr, nullptr);
  DefineAberturaPontoCaixa({});
  EXPECT_TRUE(aberto);
  EXPECT_FALSE(menuVisivel);
}

// "Enviar / Receber dados via Ftp Internet" is disabled until the exchange is
// installed; then a click opens it and the menu closes after it. In the
// Sardeno system the pictures' theme folder is the system's again when the menu
// closes.
TEST_F(UtilitariosTest, FtpAbreATrocaQuandoInstaladaEFechaOMenu) {
  {
    TCaixaGeralUtilitario menu(nullptr);
    EXPECT_FALSE(menu.Botao("BtFtp")->isEnabled());
  }
  GuardaGlobal chave{ChaveModulo, QStringLiteral("frentedecaixa")};
  const QString sistema = SistemaEmExecucao();
  DefineSistemaEmExecucao(QStringLiteral("Sardeno"));
  bool aberto = false, fechou = false;
  DefineAberturaFtpCaixa([&] { aberto = true; });
  p.roteiro.janela(comoJanela<TCaixaGeralUtilitario>([&](TCaixaGeralUtilitario* m) {
    ASSERT_TRUE(m->Botao("BtFtp")->isEnabled());
    kvtest::clica(m->Botao("BtFtp"));
    fechou = !m->isVisible();
    int k = 0x1B;
    if (m->isVisible()) m->FormKeyDown(m, k, 0);
  }));
  AbreUtilitariosCaixa(nullptr, nullptr);
  DefineAberturaFtpCaixa({});
  DefineSistemaEmExecucao(sistema);
  EXPECT_TRUE(aberto);
  EXPECT_TRUE(fechou);
  EXPECT_EQ(ChaveModulo, "sardeno");
}

// "Movimento de Vendas" opens the movement documents, modal, in the till's
// session worked as the stock system; the menu comes back after it.
TEST_F(UtilitariosTest, MovimentoDeVendasAbreOsMovimentosNaSessaoDoCaixa) {
  kvtest::MudaLogin(&TLogin::TipoUsuario, "OPERADOR");
  kvtest::DireitosDoLogado() << "movimentover"
                           << "vendaver";
  SessaoCaixa sessao = SessaoCaixaDoPrograma();
  sessao.Login.Apelido = "Bia";
  TVendaEmCurso venda;
  VisaoCaixaMuda visao;
  TCaixaDb db(&visao, venda, sessao);
  p.roteiro.janela(comoJanela<TCaixaGeralUtilitario>([](TCaixaGeralUtilitario* m) {
    EXPECT_TRUE(m->Botao("BtEditarMovimento")->isEnabled());
    int k = 'M';
    m->FormKeyDown(m, k, ssAlt);
    EXPECT_TRUE(m->isVisible());
    k = 0x1B;
    m->FormKeyDown(m, k, 0);
  }));
  p.roteiro.janela({comoJanela<TEstoqueSaida>([](TEstoqueSaida* t) {
                      EXPECT_EQ(t->Sessao().Apelido(), "Bia");
                      EXPECT_EQ(t->Sessao().Sistema(), "Estoque");
                      EXPECT_EQ(t->CbTipo->currentText(), "Venda");
                      EXPECT_EQ(QApplication::activeWindow(), t);
                    }),
                    saiDoMovimento(p.roteiro)});
  AbreUtilitariosCaixa(nullptr, &db);
}

// Opened from a till, the menu shows the fiscal document of the till's session:
// the program's setting the other way, the SAT and NFC-e buttons follow the session.
TEST_F(UtilitariosTest, NoCaixaOModeloFiscalEODaSessao) {
  kvtest::MudaLogin(&TLogin::TipoUsuario, "OPERADOR");
  kvtest::DireitosDoLogado() << "nfceemitir";
  for (const bool sat : {true, false}) {
    modelodocfiscalcx = sat ? "NFCE" : "SAT-CFE";
    SessaoCaixa sessao = SessaoCaixaDoPrograma();
    sessao.Config.modelodocfiscalcx = sat ? "SAT-CFE" : "NFCE";
    TVendaEmCurso venda;
    VisaoCaixaMuda visao;
    TCaixaDb db(&visao, venda, sessao);
    TCaixaGeralUtilitario menu(&db);
    EXPECT_EQ(menu.Botao("BtSat")->isVisibleTo(&menu), sat) << sat;
    EXPECT_EQ(menu.Botao("BtNfce")->isVisibleTo(&menu), !sat) << sat;
  }
}

// The NF-e key opens the till's NFC-e dialog of the last sale, the NFC-e key the
// NFC-e menu; the utilities come back after each.
TEST_F(UtilitariosTest, NotaFiscalENfceAbremODialogoEOMenu) {
  kvtest::MudaLogin(&TLogin::TipoUsuario, "OPERADOR");
  modelodocfiscalcx = "NFCE";
  kvtest::DireitosDoLogado() << "notaeletronicaacesso"
                           << "nfceemitir";
  ExecutaSqlLocal("update " + TabelaConfigMaquina + " set ultimavenda='VN-00000007/A0'");
  p.roteiro.janela(comoJanela<TCaixaGeralUtilitario>([](TCaixaGeralUtilitario* m) {
    EXPECT_TRUE(m->Botao("BtNfe")->isEnabled());
    EXPECT_TRUE(m->Botao("BtNfce")->isEnabled());
    for (int tecla : {int('N'), int('C'), 0x1B}) {
      int k = tecla;
      m->FormKeyDown(m, k, tecla == 0x1B ? 0 : ssAlt);
      if (tecla != 0x1B) EXPECT_TRUE(m->isVisible());
    }
  }));
  p.roteiro.janela(
      {comoJanela<TCxNotaFiscal>([](TCxNotaFiscal* d) { EXPECT_EQ(d->NumVenda->Text(), "VN-00000007/A0"); }),
       kv::teste::tecla(Qt::Key_Escape)});
  p.roteiro.janela({comoJanela<TNFCeMenuFuncoes>([](TNFCeMenuFuncoes* m) { EXPECT_TRUE(m->PnMenuGeral->isVisible()); }),
                    pressiona("btnSaidaMenu")});
  AbreUtilitariosCaixa(nullptr, nullptr);
}

}  // namespace
}  // namespace kvtest
