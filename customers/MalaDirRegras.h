#pragma once
// The bulk outputs shared by the registers: the rows of mailing labels (several
// labels side by side) and the e-mail list file.
#include <QList>
#include <QString>
#include <QStringList>

// The refusal of a label column count outside 1 to 6 (an unconfigured
// workstation holds 0); empty when it can be used.
QString ChecaColunasEtiqueta(int Colunas);
// The printed rows of labels, Colunas per row; the last row's columns after the
// last text stay empty.
QList<QStringList> LinhasDeEtiquetas(const QStringList& Textos, int Colunas);

// One entry of an e-mail list: name + "<" + address + ">;".
QString EntradaListaEmail(const QString& Nome, const QString& Email);
struct ArquivoListaEmail {
  bool Gravado = false;
  QString Nome;  // the file's name (".txt" added when the typed name lacks it)
  QString Erro;  // the refusal or the failure
};
// Writes the entries into Pasta/txt/<name> (the folder created when missing),
// one after the other, or one per line; a name holding a path separator or ".."
// is refused.
ArquivoListaEmail GravaListaEmail(const QString& NomeDigitado, const QStringList& Entradas, bool UmPorLinha,
                                  const QString& Pasta);

class TZConnection;

// The workstation's label settings (its settings table).
struct ConfigEtiqueta {
  double LarguraPapel = 0, AlturaPapel = 0;
  int Margem = 0, Topo = 0, Colunas = 0, Altura = 0, Comprimento = 0, DistLat = 0, DistAlt = 0;
};
ConfigEtiqueta LeConfigEtiqueta(const QString& TabelaConfig, TZConnection* Conexao);
// Empties the label work table and writes one row per printed row of labels.
void GravaLinhasEtiqueta(const QList<QStringList>& Linhas, const QString& Tabela, TZConnection* Conexao);
