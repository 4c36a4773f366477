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

// The entries of an e-mail list for one name: name + "<" + address + ">;" for
// each address of the e-mail field (the registers keep several separated by
// ";"); none when it holds no address.
QStringList EntradasListaEmail(const QString& Nome, const QString& Email);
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
class TDataSet;

// The customer's label where the dataset stands, lines split by a carriage
// return: company name, street (", " and the number when it has one), district,
// "Cep:" CEP, city and state (the billing address with Cobranca), and with
// Contato "Atenção de:" and the contact's name.
QString EtiquetaCliente(TDataSet* Cliente, bool Cobranca, bool Contato);
// Sender labels: Quantidade rows, the one text in each of their columns.
QList<QStringList> LinhasRemetente(const QString& Texto, int Quantidade, int Colunas);
// The refusal of sender labels (Texto after the user's name and its title),
// empty when Quantidade labels can be made from the Listados customers shown.
struct RecusaEtiqueta {
  QString Texto, Titulo;
};
RecusaEtiqueta ChecaRemetente(int Quantidade, int Listados);
// The same for the typed quantity ("Qtde", a whole number in the program's form,
// left in Lida): a text that is no such number is refused by its reason, an
// empty one or 0 asks for the quantity.
RecusaEtiqueta ChecaRemetente(const QString& Quantidade, int Listados, int& Lida);
// The customers' e-mail list: each customer with an e-mail, then each of its
// contacts with one ("fantasia + contato"); the dataset's position is kept.
QStringList EntradasEmailClientes(TDataSet* Clientes, TZConnection* Rede);
// The contacts' list: contact name and e-mail of each contact that has one.
QStringList EntradasEmailContatos(TDataSet* Contatos);

// The workstation's label settings (its settings table).
struct ConfigEtiqueta {
  double LarguraPapel = 0, AlturaPapel = 0;
  int Margem = 0, Topo = 0, Colunas = 0, Altura = 0, Comprimento = 0, DistLat = 0, DistAlt = 0;
};
ConfigEtiqueta LeConfigEtiqueta(const QString& TabelaConfig, TZConnection* Conexao);
// Stores them in the first row of the settings table.
void GravaConfigEtiqueta(const ConfigEtiqueta& Config, const QString& TabelaConfig, TZConnection* Conexao);
// Empties the label work table and writes one row per printed row of labels.
void GravaLinhasEtiqueta(const QList<QStringList>& Linhas, const QString& Tabela, TZConnection* Conexao);
