#pragma once
// What the customer register prints from its print panel: the seven built-in
// listings of the rows the grid holds (and the current customer's record), and
// the shop's own forms of impressaotipo. Plain values for the screen and the
// report forms; the statements of the individual record with bound values.
#include <QList>
#include <QString>
#include <QStringList>

#include "db/UntFuncoesSql_Lancamento.h"

class TZConnection;

enum class ImpressaoCliente {
  Analitica,
  Aniversariantes,
  TipoCliente,
  PlanoSaude,
  Sintetica,
  LimiteCredito,
  FichaIndividual,
  Usuario,  // a shop's own form of impressaotipo
};

// The built-in entries of the list, in their order.
QStringList EntradasImpressaoCliente();
// The entry's kind (a title that is none of the built-in ones is a shop's form).
ImpressaoCliente TipoImpressaoCliente(const QString& Entrada);

// The shop's forms of the register: the active titles of impressaotipo for
// "Cadastro Cliente", by title.
QStringList FormulariosImpressaoCliente(TZConnection* Conexao);
// The template file of the shop's form titled Titulo (empty when none).
QString ArquivoFormularioCliente(const QString& Titulo, TZConnection* Conexao);

// The third title of the listings: the filter's description and the count.
QString TerceiroTituloClientes(const QString& DescricaoFiltro, int Linhas);
// The "Cod/Fant:" value: the code without its leading zeros, " - ", the name;
// the name alone when the code is blank.
QString CodigoFantasiaCliente(const QString& Codigo, const QString& Fantasia);

// One label and value of the analytic listing (report pixels: the value's left
// edge, the line's top and the value's width).
struct CampoAnaliticoCliente {
  QString Rotulo, Campo;
  double Esquerda, Topo, Largura;
};
// The 22 pairs of the analytic listing, line by line; the first value is the
// computed code and name (an empty field).
QList<CampoAnaliticoCliente> CamposAnaliticoCliente();

enum class AlinhamentoColunaCliente { Esquerda, Direita, Centro };
struct ColunaListagemCliente {
  QString Titulo;
  double Largura;
  QString Campo;
  AlinhamentoColunaCliente Alinhamento = AlinhamentoColunaCliente::Esquerda;
  bool AutoAjuste = false;
};
struct LayoutListagemCliente {
  QString Titulo;
  QList<ColunaListagemCliente> Colunas;
};
// The column listing of one of the five column kinds; RotuloRazaoSocial is the
// caption the register gives the company-name label.
LayoutListagemCliente LayoutColunasCliente(ImpressaoCliente Tipo, const QString& RotuloRazaoSocial);

// The individual record's datasets: the customer, his receivables and
// payables, his contacts, his company's logo and full name.
struct ConsultaFichaCliente {
  QString Sql;
  ParametrosSql Parametros;
};
QList<ConsultaFichaCliente> ConsultasFichaCliente(const QString& Fantasia, const QString& Empresa);
