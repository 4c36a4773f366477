/*
 * Builds the run marker's path from the module's name, and deletes the marker after checking its
 * first line.
 */
#include "app/core/MarcaExecucao.h"

#include <QFile>

#include "app/core/FrmVariaveis.h"
#include "platform/KvArquivos.h"

QString ArquivoMarcaExecucao() {
  return CaminhoPrograma(u'\\' + QString(ModuloEmExecucao()).remove(u' ').toLower() + QStringLiteral(".txt"));
}

void ApagaMarcaExecucaoPropria(const QString& Maquina) {
  const QString marca = ArquivoMarcaExecucao();
  QFile f(marca);
  if (!f.open(QIODevice::ReadOnly)) return;
  const QString numero = QString::fromUtf8(f.readLine()).trimmed().toLower();
  // Closed first, since Windows won't delete a file still open.
  f.close();
  if (numero.isEmpty() || numero == Maquina.trimmed().toLower()) QFile::remove(marca);
}
