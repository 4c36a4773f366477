#pragma once
// The rules of the global settings screen "Configuração Global"
// (app/ConfiguracaoGlobal.h): the navigation nodes and their pages, the
// single-row settings tables, the option trees' statements, the value checks of
// typed settings, the steps of Save, the scale's lists and the reader test's
// text. No widgets.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "common/core/AlteracoesRegistro.h"
#include "db/UntFuncoesSql_Lancamento.h"

class TZConnection;
class TZQuery;

// Set by Save and by switching an option of the screen's trees (not those of
// page Geral da Rede): the caller reloads the settings after the screen closes.
extern bool ConfiguracaoAlterada;

namespace kv::config {

// ---- Navigation

// The 60 nodes of the navigation tree, in order.
const QStringList& NosNavegacao();
// The page a node opens: accents, blanks and commas removed, "Pg" in front
// ("Sped, Sintegra e DMS" gives "PgSpedSintegraeDMS"; pages are found ignoring case).
QString PaginaDoNo(const QString& No);
// Nodes whose pages come with later work: listed, but disabled.
bool NoDesabilitado(const QString& No);
// The pages shown together with a page ("PgGeralRede" brings the global
// variables and the customer-life pages).
QStringList PaginasJuntas(const QString& Pagina);

// ---- Datasets

// The workstation row's column list, in the order it is read.
const QStringList& ColunasConfigMaq();
// The network-wide single-row tables opened at show, in order.
const QStringList& TabelasLinhaUnica();
// Opens "select <Colunas> from <Tabela> limit 0,1" on Conexao and deletes every
// other row of the table. True when the row was read.
bool AbreLinhaUnica(TZQuery* Consulta, TZConnection* Conexao, const QString& Tabela,
                    const QString& Colunas = QStringLiteral("*"));

// ---- Option trees

// The select of an option tree: the rows of Tabela (cfblob or the workstation's
// option table) that the tree shows, in the order the tree is built.
QString SqlArvore(const QString& Tabela, const QString& Condicao);
// The condition of each tree, by the tree's component name.
QString CondicaoArvore(const QString& Arvore);
// The option number of a node text ("[007] Texto" gives "007"); empty for a group.
QString NumeroOpcao(const QString& TextoNo);
// Writes the option's new status ("T" when it was off, picture 1 or 3, the
// second marked by a search; "F" otherwise) on the network or the workstation
// table. The new status; empty when the server refused the write (its message
// shown), the option then stays as it was.
QString AlternaOpcao(const QString& Numero, int Figura, bool Rede);
// The picture of an option switched from Figura: on (2) or off (1), or, when a
// search marked it, on (4) or off (3).
int FiguraAlternada(int Figura);
// The search report: the count found, or that nothing was.
QString TextoBusca(int Encontrados, const QString& Busca);

// ---- Value checks of typed settings

// The refusal of a typed value; empty when accepted.
// 0, or 60 seconds or more, typed the shop's way ("1.200"); accepted, Segundos gets them.
QString ConfereInatividade(const QString& Texto, qint64* Segundos = nullptr);
QString ConfereTipoPreco(const QString& Texto);    // digits 1 to 5 only
// The scheduled backup time kept, or empty when its hour is 0 or not a number.
QString HorarioBackup(const QString& Texto);
// "." typed in a percentage column becomes ",".
bool ColunaDecimalComVirgula(const QString& Coluna);
// Counters a user types over the values a screen showed (Lido: as shown,
// Atual: as typed), written in one posting only while each, read again under
// the row's lock, still holds the value shown: a counter another workstation
// drew from meanwhile keeps its value, since the number typed was chosen
// against one no longer there (typed back under it, the next draws would hand
// out numbers already used). Onde picks the row with the values of Chave
// (empty: the table's only row). Empty when written, else the refusal, begun
// with Usuario; the counter as stored then goes to *Gravado.
QString GravaContadoresConferidos(const QString& Usuario, const QString& Tabela, const QString& Onde,
                                  const ParametrosSql& Chave, const ColunasAlteradas& Contadores,
                                  QVariant* Gravado = nullptr);
// Writes a counter column of the network's counters at once: the typed text as
// a whole number ("1.500" is 1500), left in *Valor, over Mostrado, the value
// the page showed (GravaContadoresConferidos). What is no whole number is not
// written: false, with the message in *Recusa and *Valor untouched; a counter
// another workstation moved since is not written either: false, the refusal in
// *Recusa and the counter as stored in *Valor.
bool GravaContador(const QString& Coluna, const QString& Texto, const QVariant& Mostrado, QString* Recusa = nullptr,
                   qint64* Valor = nullptr);

// ---- Save

// The currency symbol of a country ("R$", "Kz", "¥", empty for another).
QString SimboloDoPais(const QString& Pais);
// A price name with the old symbol gets the new symbol before its fixed text;
// one without the old symbol stays.
QString NomePrecoNoPais(const QString& Nome, const QString& SimboloAntigo, const QString& SimboloNovo,
                        const QString& TextoFixo);
// The price-name columns and their fixed texts.
const QList<QPair<QString, QString>>& NomesPreco();
// The default titles of the documents, by column.
const QList<QPair<QString, QString>>& TitulosPadrao();
// The NFS-e service code check: the refusal, empty when the product serves.
QString ConfereServicoNfse(const QString& Codigo);
// The till's default seller check, on the seller of the workstation's company
// Empresa (else the first of the name): the refusal, empty when the seller serves.
QString ConfereVendedorCaixa(const QString& Vendedor, const QString& Empresa);
// The default table: cleared when its number is 0, else three digits.
QString MesaPadrao(const QString& Texto);
// The scale file of the "Filizola BPS15" model: its single line.
QString LinhaArquivoFilizola(const QString& PortaBalanca);

// The datasets and typed values Save works on, and where it stopped.
struct Gravacao {
  TZQuery *Geral = nullptr, *Veltrane = nullptr, *Gourmet = nullptr, *Producao = nullptr, *Calimo = nullptr,
          *Sardeno = nullptr, *Oficina = nullptr, *Contador = nullptr, *Maq = nullptr, *Sped = nullptr,
          *Pet = nullptr, *Sindicato = nullptr, *Pelimar = nullptr, *Tablet = nullptr;
  QString SenhaCalimo;  // typed in the login password edit; empty leaves it
  // The master password typed twice; both empty leave it. RemoveSenhaMestre
  // empties it (no master password), whatever was typed.
  QString SenhaMestre, SenhaMestreRepetida;
  bool RemoveSenhaMestre = false;
  // The country the price names were last written for and its currency symbol
  // (the screen starts them from the settings loaded); a Save that renames the
  // price names moves them on, so a second change of country in the same visit
  // renames from the currency the first one left.
  QString PaisGravado, SimboloGravado;
  // Where a refusal stopped the Save: its message, the page to show and the
  // control to focus (by object name).
  QString Mensagem, Pagina, Controle;
  // The files a saved Save could not write, each with its reason: told in
  // place of the success text.
  QStringList FalhasArquivos;
};
// The refusal of a master password typed twice (empty when both agree or both
// are empty).
QString ConfereSenhaMestre(const QString& Senha, const QString& Repetida);
// Runs Save in its order; each table is written when its step is reached, so a
// refusal leaves the earlier ones written and the later ones not. True when all
// ran ("Alterações Gravadas !!!" follows).
bool GravaConfiguracao(Gravacao& G);

// Secret columns: stored through the secret store, shown in clear (masked).
QString LeSegredo(const QString& Armazenado);
QString GuardaSegredo(const QString& Texto);

// ---- Register checks and lookups

// The register check of an edit: its table, the column compared, an extra
// condition (" where ...") and the columns read, written in the edit's
// description as "(table)[column]{condition}/columns/".
struct Conferencia {
  QString Tabela, Coluna, Condicao, Leitura;
};
Conferencia LeConferencia(const QString& Descricao);
// Checks a typed value against its register: the refusal (the value does not
// exist there), empty when it exists or the value is blank.
QString ConfereRegistro(const QString& Descricao, const QString& Valor);

// The lookup window a button opens and the edit it fills.
struct Pesquisa {
  QString Controle;  // the edit whose setting takes the value chosen
  QString Tabela, Banco, Coluna1, Coluna2, Coluna3, Titulo, Filtro, TabelaEdicao, Direito;
};
// The lookups of the screen, by the button's name.
const QHash<QString, Pesquisa>& Pesquisas();
// The lookup whose choice goes to the edit named Controle (none: empty Tabela).
Pesquisa PesquisaDoControle(const QString& Controle);
// A value not in its register (the Recusa of ConfereRegistro) whose register the
// user may open from here (Cadastro: its caption): the refusal names the register
// and asks whether to register the value now.
QString PerguntaCadastraRegistro(const QString& Recusa, const QString& Valor, const QString& Cadastro);

// ---- Activity list of the electronic invoices

// The lines of the stored list (one activity per line).
QStringList LinhasAtividades(const QString& Texto);
QString TextoAtividades(const QStringList& Linhas);
// Adds an activity to the list; refused when the list's text already holds it
// anywhere (also inside a longer line). The refusal, empty when added.
QString AdicionaAtividade(QStringList& Linhas, const QString& Atividade);

// ---- History choice of the finance defaults

// The stored text of a choice (0 "Custo Principal", 1 "Custo Secundário", 2 blank)
// and the choice a stored text selects.
QString TextoHistorico(int Escolha);
int EscolhaHistorico(const QString& Texto);

// ---- Print layouts and conversions of the movement documents

// The movement types of the layout and conversion lists, in order.
const QStringList& TiposMovimentacao();
// The names (the text after "] ") of the catalogue entries of a movement type.
QStringList NomesDoTipo(const QStringList& Catalogo, const QString& Tipo);
// Whether an entry is enabled: every entry while the stored column is empty,
// else the entries the stored list holds.
bool EntradaHabilitada(const QString& Entrada, const QStringList& Gravados, bool ColunaVazia);
// The stored list after ticking: the type's lines replaced by its ticked names.
QStringList AlternaEntradas(const QStringList& Gravados, const QString& Tipo, const QStringList& Marcados);
// One entry ticked or unticked on the list stored in Coluna of the single row of
// Tabela, read under lock inside the caller's posting on Rede (an empty column
// stands for the whole Catalogo): the entries another workstation switched since
// the screen read the list stay as it left them. Gives the list to store, the
// entry in it or out of it.
QStringList AlternaEntradaGravada(TZConnection* Rede, const QString& Tabela, const QString& Coluna,
                                  const QStringList& Catalogo, const QString& Entrada, bool Habilitada);

// ---- Extra print forms (impressaotipo)

// The modules a print form may belong to (the pick list of "Módulo").
const QStringList& ModulosImpressao();
// A typed module is accepted when it stands for an item of the pick list (the item
// equal to it, else the first one it begins: "ven" is "Venda"), which goes into
// Modulo as the column keeps it; an empty text empties the column. The refusal.
QString ConfereModuloImpressao(const QString& Texto, QString* Modulo = nullptr);
// The form's template name as stored: lower case, ending in ".fr3".
QString NomeFormularioFr3(const QString& Nome);
// The refusal of a print form row about to be saved and the column to correct.
struct RecusaImpressao {
  QString Mensagem, Coluna;
};
RecusaImpressao ConfereImpressaoTipo(const QString& Modulo, const QString& Titulo, const QString& Nome,
                                     const QString& Ativo);

// ---- Shortcut buttons

// The picture file of shortcut button n (program folder, "\\bmp\\botao" + n + ".bmp").
QString ArquivoBotaoAtalho(int Botao);
// The refusal of a program chosen for a shortcut button: it must be a file this
// system may run. Empty when accepted.
QString ConfereProgramaAtalho(const QString& Arquivo);

// ---- Devices

// The lists of the scale page for a model (empty lists: leave them as they are).
struct ListasBalanca {
  QStringList Velocidades, BitsDados, BitsParada, Paridades;
  bool MostraBitsParada = true;
};
ListasBalanca ListasDaBalanca(const QString& Modelo, const QString& BalancaCarregada);
// The defaults "&Restaurar Padrão" sets (baud, stop, data, parity; empty when the
// model keeps its values).
struct PadraoBalanca {
  QString Velocidade, BitsParada, BitsDados, Paridade;
  bool Muda = false;
};
PadraoBalanca PadraoDaBalanca(const QString& Modelo, const QString& BalancaCarregada);
// The reader test's result: the digits of everything received, padded with
// blanks to 50 characters.
QString TextoLeitor(const QString& Recebido);

// ---- Trade-module pages

// The workshop kinds in the order of their buttons: the suffix of the button's
// name (Ck..., BtIcone...) and the word stored in configoficina.tipooficina.
const QList<QPair<QString, QString>>& TiposOficina();
// Why the counter picture cannot be shown (empty path, missing file); empty
// when the file is there.
QString RecusaImagemBalcao(const QString& Caminho);
// The folder a folder chooser starts in: the stored one when it is a folder
// here, otherwise the program folder.
QString PastaInicialEscolha(const QString& Gravada);

}  // namespace kv::config
