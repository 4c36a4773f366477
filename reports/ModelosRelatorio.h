#pragma once
// The report templates of the program. The screens name templates as files
// ("caixa01.fr3" ...); here each name is a report definition built into the
// program, made fresh for every run over the template pool's datasets
// (reports/DbFastReport.h) and the run's variables (TituloPrincipal,
// TituloSecundario, TituloTerciario, Operador, versaosistema, LogoTipo). Nothing
// is loaded from outside and nothing in a template runs code of its own.
#include <QMap>
#include <QString>
#include <functional>
#include <memory>

#include "platform/KvRelatorio.h"

class TDbFrp;
class TDataSource;

struct ContextoModelo {
  TDbFrp* Pool = nullptr;
  QMap<QString, QString> Valores;
  QString Variavel(const QString& nome) const { return Valores.value(nome); }
  // The pool's data source n (1..20); none without a pool.
  TDataSource* Dados(int n) const;
};

using FabricaModelo = std::function<std::unique_ptr<TRLReport>(const ContextoModelo&)>;

// Registers a template under its file name (case ignored, "\fastreport\" and any
// folder dropped). Registering a name again replaces it.
void RegistraModeloRelatorio(const QString& nome, FabricaModelo fabrica);
void RemoveModeloRelatorio(const QString& nome);
// The template of that name; an empty function when the program has none.
FabricaModelo ModeloRelatorio(const QString& nome);
// The key a template name is registered under: the file name, lower case.
QString ChaveModelo(const QString& nome);
