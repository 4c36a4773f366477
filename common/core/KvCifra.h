#pragma once
// Encryption under a key held in memory, beside the credentials file's protection
// (ProtegeTexto, common/core/UntFuncoesGenericas_Texto.h): the same AES-256-GCM
// form, "<mark>" + base64(nonce | ciphertext | tag).
#include <QByteArray>
#include <QString>

// The text under a 32-byte key, marked by Prefixo. Raises EKvErro on failure.
QString CifraComChave(const QString& Texto, const QByteArray& Chave, const QString& Prefixo);
// The clear text; empty and *Ok false for a text without the mark or one that does
// not decrypt under the key.
QString DecifraComChave(const QString& Texto, const QByteArray& Chave, const QString& Prefixo, bool* Ok = nullptr);
// 32 random bytes.
QByteArray ChaveAleatoria();
// A 32-byte key derived from a secret and a salt (PBKDF2-SHA256, 100,000 rounds).
QByteArray DerivaChave(const QString& Segredo, const QByteArray& Sal);
