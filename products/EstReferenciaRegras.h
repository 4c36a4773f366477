#pragma once
// The rules of the alternative references of a product (TEstoqueReferencia,
// "Estoque Referência"), without widgets: the list of a product's references,
// the ordered refusals of a reference and the texts the window shows.
#include <QString>

struct SessaoPrograma;

// The references of the product (its estoque.recno), by reference.
QString SqlReferencias(const QString& Recno);
// The window's caption for the product.
QString TituloReferencias(const QString& Descricao);

// The first refusal of storing Codigo as the reference row Recno (empty for a new
// row): its text (empty when it may be stored) and the message kind in *Tipo
// ("ERRO", or "OK" for a repeated reference). No reference may be empty, equal
// any product's code or supplier code (of any company), or another reference:
// looked up on the session's shared database, the text naming its user.
QString RecusaReferencia(const SessaoPrograma& Sessao, const QString& Codigo, const QString& Recno, QString* Tipo);

// The question before a reference is deleted.
QString PerguntaExcluirReferencia(const QString& Usuario, const QString& Codigo);
