/*
 * Writes a list of e-mail entries to a text file and tells the user how it went.
 * GravaListaEmailTela does the checks, the write and the messages and takes the entries as a
 * callback; GeraListaEmailDaLista hands it one that walks a dataset. The callback runs after the
 * name check, so a missing name costs no walk.
 */
#include "customers/gui/ListaEmailTela.h"

#include <QLineEdit>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "customers/MalaDirRegras.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoDataSet.h"
#include "platform/KvCor.h"

bool GravaListaEmailTela(const std::function<QStringList()>& Entradas, bool UmPorLinha, QLineEdit* Nome,
                         const QString& TextoSemNome) {
  // Returning false here lets each refusal end the caller in a single return.
  const auto recusa = [Nome](const QString& Texto) {
    MostraMensagem(ApelidoLogado + Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    Nome->setFocus();
    return false;
  };
  if (Nome->text().trimmed().isEmpty()) return recusa(TextoSemNome);
  const ArquivoListaEmail a = GravaListaEmail(Nome->text(), Entradas(), UmPorLinha, kv::pastaPrograma());
  if (!a.Gravado) return recusa(QStringLiteral(", ") + a.Erro);
  MostraMensagem(ApelidoLogado + QStringLiteral(", Arquivo [") + a.Nome + QStringLiteral("] Gerado na Pasta [") +
                     kv::pastaPrograma() + QStringLiteral("\\txt] !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clGreen, 0, 0);
  return true;
}

bool GeraListaEmailDaLista(TDataSet* Dados, QLineEdit* Nome, const QString& TextoSemNome) {
  return GravaListaEmailTela(
      [Dados] {
        QStringList entradas;
        // The current row is noted so the walk can return to it; 0 marks an empty list, where
        // there is nothing to find again. The controls are cut off during the walk so that the
        // bound grid does not follow every row.
        const qint64 recno = Dados->IsEmpty() ? 0 : Dados->FieldByName(QStringLiteral("recno"))->AsLargeInt();
        Dados->DisableControls();
        for (Dados->First(); !Dados->Eof(); Dados->Next()) {
          entradas << EntradasListaEmail(Dados->FieldByName(QStringLiteral("fantasia"))->AsString(),
                                         Dados->FieldByName(QStringLiteral("email"))->AsString());
        }
        Dados->EnableControls();
        if (recno) Dados->Locate(QStringLiteral("recno"), recno);
        return entradas;
      },
      false, Nome, TextoSemNome);
}
