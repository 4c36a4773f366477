#pragma once
// What the lookup-table listings gather beyond the print scratch table: the
// vaccine doses in the general report scratch table, the totals read from the
// tables with the screen's filter, the module price list's closing line, the
// technical-intervention certificate's data, the price table of the first model
// and the analytic result-centre and chart-of-accounts tables the templates read.
// The certificate and the letterhead are report forms the program installs.
#include <QString>
#include <functional>
#include <memory>

class QObject;
struct SessaoPrograma;
class TDataSet;
class TZQuery;

namespace tablist {

// The routines below that take a session work in it: on its shared database,
// its work tables on its work database, named by its workstation.

// ---- The vaccine doses

// "tempgeral" + the workstation number.
QString NomeGeral(const SessaoPrograma& S);
// Empties the general scratch table and writes one row per dose of the grid (the
// date due, the owner, the animal, the vaccine and its kind, the dose and the
// owner's home phone from the customers); returns it opened by date and vaccine.
// The grid is left on its first row.
std::shared_ptr<TZQuery> PreencheGeralVacinas(const SessaoPrograma& S, TDataSet& Doses);

// ---- Totals read from the tables with the screen's filter (Juncao: the active
// filter's condition, empty for the whole table)

// The net sales of the Sintegra summary: gross sales less discounts and
// cancellations, two decimals with thousands separators.
QString LiquidoSint60A(const QString& Juncao);
// "Qtde= " + the rows shown + " Total = " + the sum of the approvals' values.
QString TotalHomologacao(int Linhas, const QString& Juncao);

// ---- The module price list

// The technology chosen on the modules' filter page.
enum class TecnologiaModulos { Outra, Halvani, Web, Desktop };
// The closing line of the price list for that technology, from the settings
// table configcalimo (empty for another technology or without settings).
QString RodapeTabelaPrecos(const SessaoPrograma& S, TecnologiaModulos Tecnologia);
// The principal title of the download list.
QString TituloDownload(const QString& Plataforma);

// ---- The technical-intervention certificate

struct CertificadoIntervencao {
  QString Recno;
  QString Numero;
  // The user establishment (the customer by its trade name); empty when not found.
  bool ClienteAchado = false;
  QString RazaoSocial, Cnpj, Endereco, Municipio, InscricaoEstadual;
  // The equipment (the vehicle register by serial); empty when not found, the
  // equipment type too.
  bool EquipamentoAchado = false;
  QString TipoEquipamento, Placa, Modelo, Marca, Ano, Cor, Chassi;
  QString Motivo;
};
// The certificate of the intervention row (posted by the caller).
CertificadoIntervencao DadosCertificado(const SessaoPrograma& S, const TDataSet& Intervencao);

// ---- The price table of the first model and the analytic listings

// The items of the price table (with the products' descriptions) into Itens, and
// the table's heading row into Cabecalho.
void AbrePrecoModelo1(const SessaoPrograma& S, TZQuery& Itens, TZQuery& Cabecalho, const QString& TabelaCodigo,
                      const QString& Empresa);
// The accounts of every result centre of the grid, in a new temporary table of
// the shared database; returns its name.
QString CriaAnaliticaCentros(const SessaoPrograma& S, TDataSet& Centros);
// The grid's accounts in a new temporary table; returns its name.
QString CriaAnaliticaPlano(const SessaoPrograma& S, TDataSet& Contas);
void ApagaAnalitica(const SessaoPrograma& S, const QString& Tabela);
// The template names.
QString ModeloPrecoModelo1();
QString ModeloCentrosAnalitico();
QString ModeloPlanoAnalitico();

// ---- The report forms the program installs

struct FormulariosListagem {
  // Previews the letterhead with that text; the command goes on afterwards.
  std::function<void(const QString& Texto, QObject* Foco)> PapelTimbrado;
  // Previews the certificate.
  std::function<void(const CertificadoIntervencao& Certificado, QObject* Foco)> Certificado;
};
void DefineFormulariosListagem(FormulariosListagem Formularios);
const FormulariosListagem& FormulariosDaListagem();

}  // namespace tablist
