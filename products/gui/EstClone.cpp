/*
 * Shows a modal window that clones stock products in one of four modes, or levels listed products
 * with a chosen company. The caller hands over a list statement and a source record, which are
 * kept until the run; Modo turns the tick boxes into one mode. SigaCloneClick then goes in a fixed
 * order: right, confirmation, field check, run, closing notice. The work on the data is done by
 * functions called here, which report back through refusals or result structures, and the window
 * turns those into messages. A refusal or failure leaves the window open, while a finished run
 * closes it.
 */
#include "products/gui/EstClone.h"

#include <QApplication>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesGauge.h"

using namespace Qt::StringLiterals;

TEstoqueClone::TEstoqueClone(QWidget* owner) : TForm(owner, u"EstoqueClone"_s) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  // KeyPress gives Enter and Escape their own meaning in this window, Enter starting the clone and
  // Escape closing it, so both form options are switched off.
  KeyPreview = true;
  EnterMudaCampo = false;
  EscFechaModal = false;
  SigaClone->OnClick = [this](QObject* s) { SigaCloneClick(s); };
  SaidaClone->OnClick = [this](QObject* s) { SaidaCloneClick(s); };
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  // Delete takes the chosen source company back off.
  kv::Eventos(CbEmpresaPreco)->OnKeyDown = [this](QObject*, int& Tecla, TShiftState) {
    if (Tecla != VK_DELETE) return;
    Tecla = 0;
    CbEmpresaPreco->setCurrentIndex(-1);
  };
  // Runs last because it fills the combos, which exist only after setupUi.
  FormCreate(this);
}

// Both combos get the same company list, read from a work table whose name ends in this machine's
// number. Without KvDb the lists simply stay empty.
void TEstoqueClone::FormCreate(QObject*) {
  AjustaResolucao(this);
  const QString tabela = u"tempempresav"_s + NumeroMaquina;
  const QStringList empresas = KvDb ? EmpresasDoClone(EscolheConexao(&KvDb->Tmp, &KvDb->Rede), tabela) : QStringList();
  CbEmpresaClone->addItems(empresas);
  // A QComboBox selects its first entry when items are added to an empty list. Going back to -1
  // keeps the first company from counting as the user's choice.
  CbEmpresaClone->setCurrentIndex(-1);
  CbEmpresaPreco->addItems(empresas);
  CbEmpresaPreco->setCurrentIndex(-1);
}

// The two values must be stored before ShowModal, because it blocks until the window closes and
// SigaCloneClick reads them meanwhile.
void TEstoqueClone::Executar(const QString& SqlLista, const QString& RegistroOrigem) {
  sqlLista_ = SqlLista;
  registroOrigem_ = RegistroOrigem;
  EdClone->setFocus();
  ShowModal();
}

// Clearing Key after Escape or Enter marks the key as used. Other keys pass through, and only
// those typed in the code or target company field are changed, so "ab1" arrives there as "AB1".
// The combo's inner line edit is tested as well, since that can be the widget holding the focus.
void TEstoqueClone::KeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(VK_ESCAPE)) {
    Key = QChar();
    Close();
  } else if (Key == QChar(VK_RETURN)) {
    Key = QChar();
    SigaCloneClick(this);
  } else if (QWidget* f = QApplication::focusWidget();
             f && (f == EdCodigoClone || f == CbEmpresaClone || f == CbEmpresaClone->lineEdit())) {
    // Codes and company names are kept in capitals, as the register writes them.
    Key = Key.toUpper();
  }
}

// The order of the tests decides when more than one box is ticked: company wins over all
// companies, which wins over equalising. With none ticked the mode is Unico, the numbered copies.
ModoClone TEstoqueClone::Modo() const {
  if (CkClonarEmpresa->isChecked()) return ModoClone::Empresa;
  if (CkClonarTodas->isChecked()) return ModoClone::Todas;
  if (CkIgualarPreco->isChecked()) return ModoClone::IgualaPreco;
  return ModoClone::Unico;
}

void TEstoqueClone::SaidaCloneClick(QObject*) { Close(); }

void TEstoqueClone::SigaCloneClick(QObject*) {
  const QString apelido = ApelidoLogado;
  // Equalising writes the listed products' prices, unit, group and supplier,
  // fields the register refuses to change without the right to alter products;
  // the copies are new products, which it refuses without the right to include.
  const bool iguala = Modo() == ModoClone::IgualaPreco;
  if (!TemDireito(iguala ? u"estalterarestoque"_s : u"estincluirestoque"_s)) {
    MostraMensagem(apelido + (iguala ? u" você não tem direito a alterar esse arquivo !!!"_s
                                     : u" você não tem direito a incluir nesse arquivo !!!"_s),
                   u"Atenção"_s, u"OK"_s, 0, clRed, 0, 0);
    return;
  }
  // Only the exact answer "SIM" goes on; whatever else the box returns counts as no, and the focus
  // is sent back to EdClone.
  if (MostraMensagem(apelido + u", confirma eftivação da clonagem ?"_s, u"Responda-me"_s, u"?"_s, 0, clYellow, 0,
                     0) != u"SIM") {
    MostraMensagem(apelido + u", clonagem não efetivada !!!"_s, u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0, EdClone);
    return;
  }
  const ModoClone modo = Modo();
  // The price company counts only when an entry of the list is selected; at index -1 a null string
  // is passed instead of the combo's text. The target company goes by its text, with outer spaces
  // removed.
  const RecusaClone r = ConfereClone(modo, EdClone->text(), EdCodigoClone->text(), CbEmpresaClone->currentText().trimmed(),
                                     CbEmpresaPreco->currentIndex() >= 0 ? CbEmpresaPreco->currentText() : QString());
  // A refusal carries the object name of the field to correct, looked up among the window's
  // children. An empty name means no field takes the focus.
  const auto recusa = [this, &apelido](const RecusaClone& x) {
    MostraMensagem(apelido + x.Mensagem, x.Titulo, u"OK"_s, 0, clRed, 0, 0,
                   x.Foco.isEmpty() ? nullptr : findChild<QWidget*>(x.Foco));
  };
  if (!r.Vazia()) return recusa(r);
  TZConnection* rede = &KvDb->Rede;
  // The maximum is held at 1 or more, so a run over zero products still gives the gauge a valid
  // range. Events are processed so that the gauge repaints during the run, but user input is held
  // back, otherwise a second click could start another clone inside this one.
  const auto progresso = [this](int feitos, int total) {
    ClonarProgresso->SetMaxValue(std::max(total, 1));
    ClonarProgresso->SetProgress(feitos);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  // The barcodes the run left empty on its copies, told once at its end.
  QStringList esvaziados;
  // From here on, each way out must put the default cursor back, and it is put back before a
  // message is shown, so the user doesn't answer a box under the wait cursor.
  Screen->SetCursor(crSQLWait);
  try {
    switch (modo) {
      case ModoClone::Unico: {
        // The number of copies is read from EdClone's text, and text that gives no integer counts
        // as 0. The barcodes emptied on the copies are collected through the pointer for the
        // notice after the switch.
        const RecusaClone c = ClonaCopias(
            rede, registroOrigem_, CodigosDoClone(EdCodigoClone->text(), InteiroDoTexto(EdClone->text()).value_or(0)),
            &esvaziados);
        if (!c.Vazia()) {
          Screen->SetCursor(crDefault);
          return recusa(c);
        }
        break;
      }
      case ModoClone::Empresa: {
        const ResultadoClone feito =
            ClonaParaEmpresa(rede, sqlLista_, CbEmpresaClone->currentText().trimmed(), progresso);
        // A reference into feito, valid only inside this block. The barcode list is copied out on
        // the next line because it is needed after the switch.
        const QStringList& excluidos = feito.Excluidos;
        esvaziados = feito.BarrasEsvaziadas;
        Screen->SetCursor(crDefault);
        // The tests run from the widest problem to the narrowest: company gone, nothing excluded,
        // nothing cloned, some cloned. With products 10 and 12 excluded and Clonados at 0, the
        // message says that nothing was cloned; with Clonados at 3, it names 10 and 12 as the
        // exceptions. In each case the window closes afterwards.
        if (feito.SemEmpresa)
          // The company renamed or deleted at another workstation meanwhile:
          // what was cloned before went with it, the rest was not cloned.
          MostraMensagem(apelido + u", a empresa ["_s + CbEmpresaClone->currentText().trimmed() +
                             u"] foi alterada ou excluída em outra estação: "_s +
                             (feito.Clonados > 0 ? QString::number(feito.Clonados) +
                                                       u" produto(s) foram clonados antes e os demais não !!!"_s
                                                 : u"nenhum produto foi clonado !!!"_s),
                         u"Atenção"_s, u"OK"_s, 0, clRed, 0, 0);
        else if (excluidos.isEmpty()) {
          // With barcodes left empty, their notice below tells the run's end.
          if (esvaziados.isEmpty())
            MostraMensagem(apelido + u", clonagem concluída com sucesso !!!"_s, u"Sucesso !!!"_s, u"OK"_s, 0, clGreen,
                           0, 0);
        } else if (feito.Clonados == 0)
          // Every product to clone was gone: nothing was written.
          MostraMensagem(apelido + u", nenhum produto foi clonado: os produtos ["_s + excluidos.join(u", "_s) +
                             u"] foram excluídos em outra estação !!!"_s,
                         u"Atenção"_s, u"OK"_s, 0, clRed, 0, 0);
        else
          // Products deleted at another workstation since the list was read
          // have no clone: named, never told a success.
          MostraMensagem(apelido + u", clonagem concluída, menos a dos produtos ["_s + excluidos.join(u", "_s) +
                             u"], excluídos em outra estação: esses não foram clonados !!!"_s,
                         u"Atenção"_s, u"OK"_s, 0, clRed, 0, 0);
        break;
      }
      case ModoClone::Todas: {
        // The companies are read again at this moment instead of being taken from the combos,
        // which were filled when the window was created.
        const RecusaClone c = ClonaParaTodas(
            rede, registroOrigem_,
            EmpresasDoClone(EscolheConexao(&KvDb->Tmp, &KvDb->Rede), u"tempempresav"_s + NumeroMaquina), &esvaziados);
        if (!c.Vazia()) {
          Screen->SetCursor(crDefault);
          return recusa(c);
        }
        break;
      }
      case ModoClone::IgualaPreco: {
        // Returns the products whose unit had to stay as it was. That isn't a refusal: their other
        // data was levelled, so the user is told and the run ends normally.
        const QStringList mantidas = IgualaPrecos(rede, sqlLista_, CbEmpresaPreco->currentText(), progresso);
        ClonarProgresso->SetProgress(0);
        if (!mantidas.isEmpty()) {
          Screen->SetCursor(crDefault);
          MostraMensagem(apelido + u", os demais dados foram igualados, mas a unidade destes produtos não pode ser "
                                   u"diferente da cadastrada originalmente pois já foram feitos lançamentos deles na "
                                   u"movimentação de estoque: "_s +
                             mantidas.join(u", "_s) + u" !!!"_s,
                         u"Atenção"_s, u"OK"_s, 0, clRed, 0, 0);
        }
        break;
      }
    }
  } catch (const EAbort&) {
    // Handlers are tried in order, so an abort is caught here first and passed on without the
    // failure message below.
    Screen->SetCursor(crDefault);
    throw;
  } catch (const std::exception& e) {
    // The copy that failed wrote nothing; the window stays for another try.
    Screen->SetCursor(crDefault);
    MostraMensagem(apelido + u", não foi possível concluir a clonagem: "_s + QString::fromUtf8(e.what()) + u" !!!"_s,
                   u"Atenção"_s, u"ERRO"_s, 0, clRed, 0, 0);
    return;
  }
  Screen->SetCursor(crDefault);
  // Reached only when the run wasn't refused and didn't fail. An empty text means there is nothing
  // to tell, and the window closes straight away.
  if (const QString aviso = AvisoBarrasEsvaziadas(esvaziados); !aviso.isEmpty())
    MostraMensagem(apelido + aviso, u"Atenção"_s, u"OK"_s, 0, clRed, 0, 0);
  Close();
}

// The window lives on the stack, which works because Executar returns only once the modal window
// has closed.
void AbreCloneEstoque(const QString& SqlLista, const QString& RegistroOrigem) {
  TEstoqueClone janela;
  janela.Executar(SqlLista, RegistroOrigem);
}
