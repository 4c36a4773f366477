#pragma once
// The rules of the employees and sellers register (table vendedor): the list and
// its filter, the checks of a save in their order, the new row's id, the writing
// of a row with the carrying of a new name through the database, the delete and
// its refusals, the rights of a user (tree rows, grant and withdraw, all or none,
// copy of a profile), the remote password test and the labour-expense queries.
// No widgets: the screen passes the row as a map of column to text.
#include <QHash>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "customers/RegistroSql.h"
#include "db/UntFuncoesSql_Lancamento.h"

class TZConnection;
class TZQuery;

// The columns the list selects, the calculated monthly total last.
QString ColunasListaVendedor();
// "select <list columns> from vendedor [where W] order by O".
QString SqlListaVendedor(const QString& Onde, const QString& Ordem);
// The where clause of the list as the register opens it: active people only.
QString OndeAtivos();

// How a cell of the list is painted: rows alternate white (odd row numbers) and
// light blue; the name cell takes the other shade and begins with the picture of
// the person's kind (dismissed, user with a salary, or employee); the selected
// cell of the focused list is yellow with black text. Colours as TColor values;
// Figura is a program-folder path, empty outside the name cell.
struct CelulaVendedor {
  unsigned Fundo = 0;
  unsigned Fonte = 0;
  QString Figura;
};
// Linha counts from 1; Demitido when demissao is filled; Usuario when the
// salary is above 0 and the person has a password.
CelulaVendedor CorCelulaVendedor(int Linha, bool ColunaNome, bool Focada, bool Demitido, bool Usuario);
// The width the name cell's picture takes, in pixels.
constexpr int LarguraFiguraVendedor = 35;

// The filter panel's fields.
struct FiltroVendedor {
  QString Nome, Cpf, Setor, Funcao, Apelido, Empresa, Identidade;
  bool Demitido = true, Ativo = true, SalarioDefinido = false;
  QString AniversarioDe, AniversarioAte;  // "dd/mm", used when both are complete
  QString AdmissaoInicio, AdmissaoFim;    // "dd/mm/yyyy", used when filled
  QString MesAdmissao;                    // "01" to "12" or empty
};
// The where clause (conditions joined by " and ", values quoted and escaped; the
// CPF by its digits) and its printable description.
struct OndeFiltro {
  QString Onde;
  QString Descricao;
  // The message (after the user's nickname) when an admission date is typed in
  // part and is no date: the filter is then not to be run.
  QString Recusa;
};
OndeFiltro MontaFiltroVendedor(const FiltroVendedor& F);

// A row of the register: column (lower case) to text.
using LinhaVendedor = QHash<QString, QString>;

// Where a save was refused: the check's number (1 to 28), the page ("" for the
// list), the column to focus and the message (empty for the e-mail check, whose
// validator speaks for itself).
struct RecusaVendedor {
  int Numero = 0;
  QString Pagina;
  QString Campo;
  QString Mensagem;
};
// What the checks read besides the row: the logged login, the companies the user
// sees, the settings that are on, the other rows' logins and codes.
struct ContextoVendedor {
  QString Usuario;
  QStringList EmpresasVisiveis;
  std::function<bool(const QString& Chave)> Configuracao;
  // Another row (other recno) holding the login, and holding the code.
  std::function<bool(const QString& Apelido, const QString& Recno)> ApelidoExiste;
  std::function<bool(const QString& Codigo, const QString& Recno)> CodigoExiste;
  std::function<bool(const QString& Email)> EmailValido;
};
// A save refused inside its posting by a check made again there on locked rows
// (a value another workstation stored after the check before the save): the
// refusal that check gives, with its field.
class ERecusaGravacaoVendedor : public ERecusaLancamento {
public:
  explicit ERecusaGravacaoVendedor(RecusaVendedor R) : ERecusaLancamento(R.Mensagem), Recusa(std::move(R)) {}
  RecusaVendedor Recusa;
};
// The checks of a save in their order; an empty result lets the save go on.
// A "MODELO" row has its password emptied in Linha.
RecusaVendedor ChecaVendedor(LinhaVendedor& Linha, const ContextoVendedor& C);
// The context on the shared database for the logged user.
ContextoVendedor ContextoDoBanco(TZConnection* Rede);

// The id of a new person, drawn from the register's counter above the highest
// seller and reseller ids (0 when it cannot be drawn).
qint64 NovoIdVendedor(TZConnection* Rede);

// Columns kept through the secret store (ciphered in the table, plain on screen).
const QStringList& ColunasSecretasVendedor();

// Writes the row: a new one (Recno empty) is inserted with a free id, an edited one
// has its changed columns updated (Original holds the row as read). A typed
// password (SenhaDigitada not empty) is stored as its verifier; the secrets go
// through the secret store. When NomeAnterior (the name as read) is not empty and
// differs from the row's name, the name is carried through the database from the
// one stored when the save runs, read under the row's lock. A new or changed
// nickname, CPF (in Brazil, within the company) or code (when the setting
// "vendedorduplicacodigo" refuses duplicates) that another row holds when the
// save runs (stored at another workstation since the check) refuses the save
// with ERecusaGravacaoVendedor, whose message is the check's. Everything runs in one
// transaction; a failure rolls it all back and raises. Aviso, when given, is told
// the text of each step. Returns the row's recno.
QString GravaVendedor(const LinhaVendedor& Linha, const LinhaVendedor& Original, const QString& SenhaDigitada,
                      const QString& NomeAnterior, TZConnection* Rede,
                      const std::function<void(const QString&)>& Aviso = {});
// The tables and columns a new name is carried through, with the alert of each.
struct TrocaNome {
  QString Tabela;
  QString Coluna;
  QString Aviso;
  bool Comissao = false;  // only commission rows (Tipo 5 or 6)
};
const QList<TrocaNome>& TrocasDeNome();

// Why a person cannot be deleted (a commission or a sale names him), empty when
// he can; its reads lock what they find, for the deleting posting.
QString RecusaExclusaoVendedor(const QString& Nome, TZConnection* Rede);
// Deletes the row, his visible companies and rights in one transaction, under
// the lock of his rights (nothing done when the turn was not had, the user told
// why); the reason above is checked there by the name stored now, and the
// visible companies go by the nickname stored now (the row read under lock), so
// a rename, a commission or a sale another workstation gave him since the list
// was read keeps him, with its reason.
ExclusaoRegistro ExcluiVendedor(const QString& Recno, const QString& IdVendedor, TZConnection* Rede);

// ---- Rights

// The module list of the rights page, in order.
const QStringList& ModulosDireitos();
// The catalogue module an entry shows ("Pet Clínica" shows "Pet clínica"):
// compared without regard to case or accents among the catalogue's modules.
QString ModuloDoCatalogo(const QString& Entrada, const QStringList& ModulosCatalogo);
// The statement of a module's tree for a user.
QString SqlArvoreDireitos(const QString& Modulo, const QString& IdVendedor);
// The statement of the mobile rights tree.
QString SqlArvoreMobile(const QString& IdVendedor);
// The id between the first "[" and "]" of a leaf's text; empty for a node.
QString IdDaFolha(const QString& Texto);
// Grants or withdraws one right row of the user, read under lock; false, with
// nothing written, when the user no longer has a row of that id; an
// ERecusaLancamento, nothing written, when the user was deleted meanwhile.
bool MarcaDireito(const QString& IdVendedor, const QString& IdCfBlob, bool Concede, TZConnection* Rede);
// The refusal of a leaf whose row the user no longer has.
QString TextoDireitoRefeito(const QString& Usuario);
// Every right of the user granted ("T") or withdrawn ("F"): rows created from the
// catalogue when he has none. Logged under "Direitos". Written under his
// rights' lock; a user deleted meanwhile gets nothing and the user is told so.
void DefineTodosDireitos(const QString& IdVendedor, const QString& Apelido, const QString& Nome, bool Concede,
                         TZConnection* Rede);
// A new profile for the user: his rights rows dropped and made again from the
// catalogue, every right granted (Tudo) or none.
void RecriaPerfilDireitos(const QString& IdVendedor, const QString& Apelido, bool Tudo, TZConnection* Rede);
// The catalogue modules the user's rights rows belong to.
QStringList ModulosDireitosDoUsuario(const QString& IdVendedor, TZConnection* Rede);
// The logins a profile may be copied from: active users with a password.
QStringList LoginsComPerfilDireitos(TZConnection* Rede);
// What a click on an empty rights tree tells the user.
QString TextoArvoreDireitosVazia(const QString& Usuario);
// Copies the rights of the user whose login is Origem to the user IdDestino, in
// one transaction. False (nothing changed) when no user has that login; an
// ERecusaLancamento, nothing changed, when IdDestino was deleted meanwhile.
bool CopiaPerfilDireitos(const QString& IdDestino, const QString& Origem, TZConnection* Rede,
                         const std::function<void(int, int)>& Progresso = {});

// The remote password test: a number of five digits none of them 0 (from the
// generator of integers below 99999) and the formula with its letters A to E
// replaced by the digits.
QString NumeroSenhaRemota(const std::function<int()>& Sorteio);
QString FormulaDaSenhaRemota(const QString& Formula, const QString& Numero);
// The password the test shows: the formula's value as a whole number, or what
// kept the formula from being evaluated (never a 0 the release would refuse).
QString TextoSenhaRemota(double Valor, int CodigoErro);

// The labour-expense queries: monthly (seven real amounts) or with the employee
// (all twelve).
QString SqlDespesasTrabalhistas(bool ComFuncionario);

// ---- Field rules

// The code as four digits with leading zeros; empty for an empty text.
QString CodigoVendedor(const QString& Texto);
// The refusal of a CPF typed for a row of the company (empty when accepted):
// checked only when the country setting is "BRASIL"; wrong check digits, or a
// CPF another row of the same company holds.
QString RecusaCpfVendedor(const QString& Cpf, const QString& Empresa, const QString& Recno, const QString& Pais,
                          TZConnection* Rede);
// A time-clock time "hh:mm": empty for an empty text, the text for a valid time
// (the midnight hour included), nothing (Valida false) otherwise.
QString HoraPonto(const QString& Texto, bool* Valida);
// A date typed "dd/mm/yyyy" (or dd/mm/yy, read as 20yy): a text left blank or
// holding only zeros is no date (an empty field); anything else typed must be a
// whole date, its day's first place possibly blank (" 5/03/2026"), or Valida is
// false.
QDate DataDoVendedor(const QString& Texto, bool* Valida);

// The list's where clause limited to the companies the user sees when he does
// not see every company of the group.
QString ComEmpresasVisiveis(const QString& Onde, const QStringList& Visiveis, const QStringList& Grupo);
// The text of a column value for a statement: dates "yyyy-MM-dd", times
// "hh:mm:ss", numbers with a point, empty for null.
QString TextoDoValor(const QVariant& Valor);

// A column of the synthetic listing: caption, width in pixels, field, alignment.
struct ColunaListagem {
  QString Titulo;
  int Largura = 0;
  QString Campo;
  bool Direita = false;
  bool Centro = false;
};
// The salary shows only to "SUPERVISOR" users.
QList<ColunaListagem> ColunasListagemSintetica(bool Supervisor);

// A label and its field on the analytical listing's band: line 1 to 4, the
// label (empty: none) at X with its width, the field after it with its width and
// display mask.
struct CampoListagemAnalitica {
  int Linha = 1;
  QString Rotulo;
  double X = 0, LarguraRotulo = 0;
  QString Campo;
  double LarguraCampo = 0;
  QString Mascara;
};
const QList<CampoListagemAnalitica>& LayoutListagemAnalitica();
// The top of a line of the band (70 units high, four lines).
double TopoLinhaAnalitica(int Linha);
// The third title: "(" + the filter's description or "Todo o Arquivo" + ")
// (Total de Vendedores N)".
QString TituloTerciarioAnalitica(const QString& DescricaoFiltro, int Quantidade);
// The print types of the panel, in order.
enum class TipoImpressaoVendedor { Analitica, Sintetica, DespesasMensal, DespesasComFuncionario, Nenhum };
const QStringList& TiposImpressaoVendedor();
TipoImpressaoVendedor TipoImpressaoDoTexto(const QString& Texto);

// ---- Activities of a person (table vendedoratividade)

// The activities grid of a person: recno, id_vendedor, id_atividade and the
// activity's NomeAtividade and DescricaoAtividade (of icatividade), by name.
// Prepares Consulta with the statement and the id bound; the caller opens it.
void PreparaAtividadesVendedor(TZQuery* Consulta, const QString& IdVendedor);
// Writes the activity of a row (Recno empty: a new row). Activity 0 writes
// nothing (Cancelada); an activity the person has in another row is refused
// (Duplicada); a person, or a row, deleted at another workstation since the
// list was read takes nothing (Excluida), and so does an activity deleted from
// the register since the list showed it (AtividadeExcluida).
enum class GravacaoAtividade { Gravada, Cancelada, Duplicada, Excluida, AtividadeExcluida };
GravacaoAtividade GravaAtividadeVendedor(const QString& Recno, const QString& IdVendedor, qint64 IdAtividade,
                                         TZConnection* Rede);
void ExcluiAtividadeVendedor(const QString& Recno, TZConnection* Rede);
// Adds every activity of the sector the person lacks; returns how many, or -1
// (nothing written) when the person was deleted at another workstation, or
// SetorAlteradoEmOutraEstacao (nothing written) when the sector shown (IdSetor)
// is the one read (SetorLido) and another workstation stored another since.
inline constexpr int SetorAlteradoEmOutraEstacao = -2;
int ImportaAtividadesDoSetor(const QString& IdVendedor, const QString& IdSetor, const QString& SetorLido,
                             TZConnection* Rede);
// The refusal of a company given to the visible companies of the person of
// login Apelido, empty when it stands: one the group's register does not hold
// (typed in the grid, or deleted or renamed at another workstation since the
// lookup listed it) would be offered to the user at login with no company
// behind it. With Trava the company and the person are read under a shared lock
// (inside the posting that writes the row): a person deleted at another
// workstation meanwhile takes no row. Gravada takes the company's name as the
// register spells it.
QString RecusaEmpresaVisivel(const QString& Empresa, const QString& Apelido, bool Trava, TZConnection* Rede,
                             QString* Gravada = nullptr);
// The number (recno) of the sector of that description; empty when none.
QString IdDoSetor(const QString& Setor, TZConnection* Rede);

// ---- E-mail list

// The file name of the list: the name typed, without any folder, ".txt" added
// unless it holds it; empty when nothing is left.
QString NomeArquivoListaEmail(const QString& Digitado);
// The list's one line: "name<e-mail>;" for each person with an e-mail.
QString LinhaListaEmail(const QList<QPair<QString, QString>>& NomesEmails);
